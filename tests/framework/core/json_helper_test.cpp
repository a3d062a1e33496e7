/*
 * Checks the conversion between a list of records and JSON text, which is not symmetric: writing
 * wraps the list in an object under "array", while reading takes a bare array. Malformed, wrongly
 * typed and too deeply nested text must end in the JSON library's exceptions.
 */
#include "framework/core/json_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Opponent {
    std::string name;
    int wins = 0;
    float reach = 1.0f;
    bool operator==(const Opponent&) const = default;
};
// Missing keys take their value from a default-constructed record, so an absent reach reads as 1,
// not 0.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Opponent, name, wins, reach)

TEST(JsonHelper, RoundTripsRecordsInOrder) {
    const std::vector<Opponent> opponents{{"Rookie", 0, 0.75f}, {"Champ \"the wall\"", 12, 1.5f}};
    const std::string json = JsonHelper::arrayToJson(opponents);
    // Keys come out in alphabetical order, not in member order, because the library's default
    // object type sorts them.
    EXPECT_EQ(json, R"({"array":[{"name":"Rookie","reach":0.75,"wins":0},)"
                    R"({"name":"Champ \"the wall\"","reach":1.5,"wins":12}]})");

    // What arrayToJson writes is the wrapper; getJsonArray takes the bare array inside it.
    const std::string array = nlohmann::json::parse(json).at("array").dump();
    EXPECT_EQ(JsonHelper::getJsonArray<Opponent>(array), opponents);
}

TEST(JsonHelper, ReadsFieldsByNameAndDefaultsTheMissingOnes) {
    const auto read = JsonHelper::getJsonArray<Opponent>(R"( [ {"wins": 3, "name": "Southpaw"}, {} ] )");
    EXPECT_EQ(read, (std::vector<Opponent>{{"Southpaw", 3, 1.0f}, {"", 0, 1.0f}}));
}

TEST(JsonHelper, AnEmptyArrayBothWays) {
    EXPECT_TRUE(JsonHelper::getJsonArray<Opponent>("[]").empty());
    EXPECT_EQ(JsonHelper::arrayToJson(std::vector<Opponent>{}), R"({"array":[]})");
}

TEST(JsonHelper, TextThatIsNotOneArrayOfRecordsThrowsTheParsersError) {
    // Two of these texts, such as the one starting with an empty array followed by a second
    // "array" key, would become valid JSON if pasted unchecked into a wrapper object. Others parse
    // but hold no array, or hold elements that don't convert to a record.
    for (const char* text : {"", "[", "[{]", "not json", "[1] [2]", R"([], "array": [{"wins": 1}])",
                             R"([{"wins": 1}], "extra": 1)", "{}", "null", "7", R"({"array": []})",
                             R"([{"wins": "three"}])", "[1, 2]"})
        EXPECT_THROW(JsonHelper::getJsonArray<Opponent>(text), nlohmann::json::exception) << text;
}

TEST(JsonHelper, DeeplyNestedTextIsRefusedBeforeItIsCopied) {
    // Reading the records copies values recursively: this deep, that would exhaust the stack.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    EXPECT_THROW(JsonHelper::getJsonArray<nlohmann::json>(deep), nlohmann::json::parse_error);
    const std::string allowed =
        std::string(JsonHelper::MaxNesting, '[') + std::string(JsonHelper::MaxNesting, ']');
    // Nesting of exactly MaxNesting is still accepted; the outermost array holds one element, the
    // rest of the nest.
    EXPECT_EQ(JsonHelper::getJsonArray<nlohmann::json>(allowed).size(), 1u);
}

} // namespace
