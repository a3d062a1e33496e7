// The option table that mokado's and mokado_soak's command lines are parsed and described from.
#include "runner/option_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stands for an options struct of its own that a larger one contains, to try out nestedOption.
struct Inner {
    std::string folder;
};

struct Toy {
    bool quiet = false;
    long count = 0;
    Inner inner;
};

// A small table covering the kinds of entry: a switch with an alias, an option with a checked
// value, one taken over from another struct's table, and one too long for the help column. A
// handler returns false to refuse its value, and the fourth text then completes the "needs"
// message.
runner::OptionTable<Toy> toyTable() {
    runner::OptionTable<Inner> inner{
        {"--folder", "DIR", "where", "a folder", [](const std::string& v, Inner& o) {
             o.folder = v;
             return !v.empty();
         }}};
    return {
        {"--quiet", "", "say nothing", "",
         [](const std::string&, Toy& o) {
             o.quiet = true;
             return true;
         },
         "-q"},
        {"--count", "N", "how many,\nat most 9", "a number from 0 to 9",
         [](const std::string& v, Toy& o) {
             // Accepts exactly one digit, so "12" fails on its length and "7" becomes 7.
             if (v.size() != 1 || v[0] < '0' || v[0] > '9') return false;
             o.count = v[0] - '0';
             return true;
         }},
        runner::nestedOption(inner.front(), &Toy::inner),
        {"--a-very-long-option", "WITH_ARG", "still one space", "",
         [](const std::string&, Toy&) { return true; }},
    };
}

// Parsing starts at index 1, so "ignored" is passed over like a program name. An empty result
// means that everything was accepted.
TEST(OptionTable, AppliesSwitchesValuesAliasesAndNestedEntries) {
    Toy toy;
    // A switch takes no value: "--count" after it is read as the next option.
    EXPECT_EQ(runner::parseOptionList(toyTable(), {"ignored", "-q", "--count", "7", "--folder", "d"}, 1, toy),
              "");
    EXPECT_TRUE(toy.quiet);
    EXPECT_EQ(toy.count, 7);
    EXPECT_EQ(toy.inner.folder, "d");
}

// The first refused entry decides the message. The suffix " here" is added to unknown options but
// not to bad values.
TEST(OptionTable, NamesTheUnknownOptionAndWhatABadOrMissingValueNeeds) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--count"}, "--count needs a number from 0 to 9"},
        {{"--count", "12"}, "--count needs a number from 0 to 9"},
        {{"--folder", ""}, "--folder needs a folder"},
        {{"--quiet", "--bogus"}, "unknown option \"--bogus\" here"},
        {{"quiet"}, "unknown option \"quiet\" here"},
    };
    for (const Case& c : cases) {
        // A new Toy for each row, so that no row sees values set by an earlier one.
        Toy toy;
        EXPECT_EQ(runner::parseOptionList(toyTable(), c.args, 0, toy, " here"), c.message) << c.args.front();
    }
}

// Help texts start after 21 characters, and a line break inside one continues at the same column.
// The long option takes 31 characters with its argument, so it is followed by a single space
// instead. The alias -q appears in neither text.
TEST(OptionTable, DescribesEachOptionWithItsHelpInOneColumn) {
    EXPECT_EQ(runner::describeOptions(toyTable()), "  --quiet            say nothing\n"
                                                   "  --count N          how many,\n"
                                                   "                     at most 9\n"
                                                   "  --folder DIR       where\n"
                                                   "  --a-very-long-option WITH_ARG still one space\n");
    EXPECT_EQ(runner::optionSynopsis(toyTable()),
              "[--quiet] [--count N] [--folder DIR] [--a-very-long-option WITH_ARG]");
}

} // namespace
