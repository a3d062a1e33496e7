// Autoplayed bouts on the command line: the report, its repeatability, and the opponent options.
#include "command_line_run.h"

#include "common/file_bytes.h"
#include "game/match/profile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using cli_test::Outcome;

/// A run as a new player, in a data folder of its own.
Outcome runAsNewPlayer(std::vector<std::string> args) {
    // A new folder for each call keeps a profile saved by one run from changing the next, which
    // the comparison of two runs with one seed depends on.
    args.insert(args.end(), {"--data-dir", test_files::freshTestFolder("autoplay_").string()});
    return cli_test::run(std::move(args));
}

// Expects one JSON value on each line. Empty output gives an empty list, and a line that is not
// JSON throws, which fails the test.
std::vector<nlohmann::json> lines(const std::string& text) {
    std::vector<nlohmann::json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(Autoplay, BoutsEndInKnockOutsAndASeedRepeatsThem) {
    const std::vector<std::string> args = {"--headless", "--scene", "fight",  "--autoplay", "--opponent", "2",
                                           "--bouts",    "3",       "--seed", "5",          "--report"};
    const Outcome first = runAsNewPlayer(args);
    ASSERT_EQ(first.code, 0) << first.err;
    const std::vector<nlohmann::json> reports = lines(first.out);
    ASSERT_EQ(reports.size(), 3u) << first.out;
    for (const nlohmann::json& r : reports) {
        EXPECT_EQ(r["opponent"], "2");
        // An ASSERT, because the winner's name is used as a key into the report below.
        ASSERT_TRUE(r["winner"] == "player" || r["winner"] == "opponent") << r;
        // With "player" as the winner, the opponent must be at 0 hp and the player above it.
        const char* loser = r["winner"] == "player" ? "opponent" : "player";
        EXPECT_EQ(r["hp"][loser], 0) << r;
        EXPECT_GT(r["hp"][r["winner"].get<std::string>()], 0) << r;
        EXPECT_GT(r["seconds"].get<double>(), 1.0);
        EXPECT_GT(r["strikes"][r["winner"].get<std::string>()], 0) << r;
    }
    // Compares the whole output of a second run, so each bout has to match in winner, hp, strikes
    // and time.
    EXPECT_EQ(runAsNewPlayer(args).out, first.out);
}

TEST(Autoplay, ARunThatEndsMidBoutReportsItUndecided) {
    // Without --autoplay, and with two seconds gone before a knock-out, the bout is cut off; it is
    // still reported, with "none" as the winner.
    const Outcome o = runAsNewPlayer({"--headless", "--scene", "fight", "--seconds", "2", "--report"});
    ASSERT_EQ(o.code, 0) << o.err;
    const std::vector<nlohmann::json> reports = lines(o.out);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["winner"], "none");
    EXPECT_EQ(reports[0]["opponent"], "1"); // nobody chose: the first of the catalogue
    EXPECT_EQ(reports[0]["hp"]["opponent"], 50);
}

TEST(Autoplay, OptionsAndCataloguesThatCannotBeUsed) {
    const std::string broken = (test_files::freshTestFolder("catalogue_") / "mine.json").string();
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // run reads it.
    std::ofstream(broken) << R"([{"id":"x","name":"X","hp":-4}])";
    const std::string badSkin = (test_files::freshTestFolder("skin_catalogue_") / "skin.json").string();
    // A full entry apart from its colour index, so reading gets past the missing-member check that
    // stops the first file and reaches the check against the colour store.
    std::ofstream(badSkin) << R"([{"id":"x","name":"X","hp":40,"tick":0.5,
        "action":{"idlePercent":1,"kickPercent":1,"kneePercent":1,"movePercent":1,"punchPercent":1},
        "damp":{"head":1,"kick":1,"knee":1,"punch":1},
        "defense":{"count":0,"max":2,"min":1,"percent":1,"rand":0,"type":"d"},
        "tank":{"count":0,"max":2,"min":1,"percent":1,"rand":0,"type":"t"},
        "colorIdx":40,"avatarIdx":0,"weaponIdx":0,"materialIdx":0}])";
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    // An option value that cannot be used ends with code 2, a catalogue that cannot be used with
    // code 1. The messages name the file and the path of the element inside it.
    const Case cases[] = {
        {{"--skill", "1.5"}, 2, "--skill needs a number from 0 to 1"},
        {{"--bouts", "0"}, 2, "--bouts needs a whole number from 1"},
        {{"--opponent", "nobody"}, 2, "no opponent with id \"nobody\" (known: 1, 2, 3,"},
        {{"--catalogue", broken}, 1, broken + ": /0/action: element 0 (id \"x\"): action: missing"},
        {{"--catalogue", badSkin},
         1,
         badSkin + ": /0/colorIdx: element 0 (id \"x\"): colorIdx: 40 is outside the colour store"},
        {{"--catalogue", "/no/such/file.json"}, 1, "/no/such/file.json"},
    };
    for (const Case& c : cases) {
        // The row's options follow these common ones; five frames keep the run short should it
        // start after all.
        std::vector<std::string> args = {"--headless", "--scene", "fight", "--frames", "5"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome o = runAsNewPlayer(args);
        EXPECT_EQ(o.code, c.code) << c.args.back() << ": " << o.err;
        // Looks for the message as a part of the error text, so the list of known opponents may go
        // on after "3,".
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
        EXPECT_EQ(o.out, "") << "a broken catalogue must stop the run before it starts";
    }
}

} // namespace

namespace {

TEST(Autoplay, TheWholeGameFromTheMenuMatchAfterMatch) {
    const std::string dir = test_files::freshTestFolder("autoplay_game_").string();
    // Takes the data folder as an argument and calls the runner directly, because the first folder
    // is read again afterwards to check the saved profile.
    auto play = [&dir](const std::string& data) {
        std::ostringstream out, err;
        const int code =
            runner::runCommandLine({"--headless", "--autoplay", "--matches", "3", "--report", "--seed", "5",
                                    "--assets", MOKADO_TEST_ASSETS, "--data-dir", data},
                                   out, err);
        EXPECT_EQ(code, 0) << err.str();
        return out.str();
    };
    const std::string first = play(dir);
    const std::vector<nlohmann::json> matches = lines(first);
    // Must hold before the loop, which looks back at the previous match, and before back() is used
    // below.
    ASSERT_EQ(matches.size(), 3u) << first;
    int wins = 0;
    for (std::size_t i = 0; i < matches.size(); ++i) {
        const nlohmann::json& m = matches[i];
        EXPECT_EQ(m["match"], i + 1);
        ASSERT_TRUE(m["winner"] == "player" || m["winner"] == "opponent") << m;
        // The comparison adds 1 for a win and 0 for a loss, so wins already includes this match
        // when it is compared.
        wins += m["winner"] == "player";
        // The next opponent after a win, the same one after a loss; botIndex counts the wins so far.
        EXPECT_EQ(m["botIndex"], wins) << m;
        // Opponent ids start at 1 and botIndex at 0. After a win in the first match botIndex is 1
        // and the second opponent is "2"; after a loss it is 0 and opponent "1" comes again.
        EXPECT_EQ(m["opponent"], std::to_string(i == 0 ? 1 : matches[i - 1]["botIndex"].get<int>() + 1)) << m;
        EXPECT_GT(m["seconds"].get<double>(), 1.0);
    }
    // The profile on disk says what the last line says.
    std::ostringstream shown, err;
    runner::runCommandLine({"profile", "show", "--data-dir", dir}, shown, err);
    // Reads the progress back through a separate command, so the value comes from the saved file
    // and not from the run's memory.
    EXPECT_EQ(nlohmann::json::parse(shown.str())["botIndex"], matches.back()["botIndex"]);
    // A new player with the same seed plays the same matches.
    EXPECT_EQ(play(test_files::freshTestFolder("autoplay_game_again_").string()), first);
}

TEST(Autoplay, AShorterCatalogueNeverLowersTheStoredProgress) {
    const std::filesystem::path dir = test_files::freshTestFolder("short_catalogue_");
    // A static setting, made before the profile is written because it decides the folder the file
    // goes to.
    ZYNProfile::setDataDirectory(dir);
    MOKADO::Profile far;
    // Lies well beyond the two opponents that the shortened catalogue keeps.
    far.botIndex = 8;
    // An empty string means the profile was written; otherwise the text appears in the failure.
    ASSERT_EQ(ZYNProfile::persistChecked(far), "");
    // The first two opponents of the shipped catalogue.
    std::ifstream shipped(std::string(MOKADO_TEST_ASSETS) + "/texts/enemy_data.json");
    nlohmann::json two = nlohmann::json::parse(shipped);
    // Keeps the entries at index 0 and 1 and drops the rest.
    two.erase(two.begin() + 2, two.end());
    const std::string catalogue = (dir / "two.json").string();
    std::ofstream(catalogue) << two.dump();

    const Outcome o = runAsNewPlayer({"--headless", "--autoplay", "--matches", "1", "--report", "--seed", "5",
                                      "--catalogue", catalogue, "--data-dir", dir.string()});
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(lines(o.out).back()["botIndex"], 1) << "the run plays within its catalogue";
    std::ostringstream shown, err;
    // An ASSERT, so that a failed command shows its error text and the parse below is not given
    // its output.
    ASSERT_EQ(runner::runCommandLine({"profile", "show", "--data-dir", dir.string()}, shown, err), 0)
        << err.str();
    EXPECT_EQ(nlohmann::json::parse(shown.str())["botIndex"], 8) << "the file keeps the player's progress";
}

} // namespace
