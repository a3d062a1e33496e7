/*
 * Tests reading the project settings from JSON already parsed in memory, without a runtime or a
 * database. One test follows good settings into the layer table, the scene list and the kept
 * document; the other runs a table of bad ones and checks the file, pointer and reason of each
 * LoadError.
 */
#include "engine/assets/load_error.h"
#include "engine/assets/project_settings.h"

#include <gtest/gtest.h>

namespace {

using engine::LayerTable;
using engine::LoadError;
using engine::readProjectSettings;
using nlohmann::json;

// The table passed in is the starting point: its names stay, and the document's names are added in
// the result.
TEST(ProjectSettings, NamesLayersOntoTheGivenTableAndReadsTheBuildList) {
    LayerTable layers;
    // Layer 3 is absent from the document, so finding "Water" there afterwards shows that it came
    // from the given table.
    layers.setName(3, "Water");
    const auto settings = readProjectSettings(
        json::parse(
            R"({"layers": {"8": "Ground", "31": "Last"}, "scenes": ["a", "b"], "audio": {"volume": 1}})"),
        "project.json", layers);
    EXPECT_EQ(settings.layers.nameToLayer("Default"), 0);
    EXPECT_EQ(settings.layers.nameToLayer("Water"), 3);
    EXPECT_EQ(settings.layers.nameToLayer("Ground"), 8);
    EXPECT_EQ(settings.layers.nameToLayer("Last"), 31);
    EXPECT_EQ(settings.scenes, (std::vector<std::string>{"a", "b"}));
    // "audio" is no section read here, yet it stays reachable through the document.
    EXPECT_EQ(settings.document.at("audio").at("volume"), 1);
}

TEST(ProjectSettings, RefusesBadLayersAndScenes) {
    struct Case {
        const char* json;
        const char* pointer;
        const char* reason;
    };
    // Layer keys are strings that must be whole numbers from 0 to 31, so "8x" fails as well as
    // "32". nlohmann::json keeps object keys sorted, so of "8" and "9" with the same name the
    // second, /layers/9, is blamed.
    const Case cases[] = {
        {R"([])", "", "expected an object at the top, found a list"},
        {R"({"layers": ["Ground"]})", "/layers", "expected an object of layer numbers to names"},
        {R"({"layers": {"32": "Sky"}})", "/layers/32", "\"32\" is not a layer number (0 to 31)"},
        {R"({"layers": {"-1": "Sky"}})", "/layers/-1", "is not a layer number"},
        {R"({"layers": {"8x": "Sky"}})", "/layers/8x", "is not a layer number"},
        {R"({"layers": {"8": 8}})", "/layers/8", "expected a layer name, found a number"},
        {R"({"layers": {"8": ""}})", "/layers/8", "a layer name cannot be empty"},
        {R"({"layers": {"8": "Default"}})", "/layers/8", "\"Default\" is also the name of layer 0"},
        {R"({"layers": {"8": "Ground", "9": "Ground"}})", "/layers/9", "is also the name of layer 8"},
        {R"({"scenes": "arena"})", "/scenes", "expected a list of scene names, found a string"},
        {R"({"scenes": ["arena", 2]})", "/scenes/1", "expected a scene name, found a number"},
        {R"({"scenes": ["arena", "ring", "arena"]})", "/scenes/2", "already in the list at 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            // A fresh table already names layer 0 "Default", which is what the case reusing that
            // name collides with.
            readProjectSettings(json::parse(c.json), "assets/project.json", LayerTable{});
            ADD_FAILURE() << "accepted";
        } catch (const LoadError& e) {
            EXPECT_EQ(e.file(), "assets/project.json");
            EXPECT_EQ(e.pointer(), c.pointer);
            // A partial match, since some rows give only the end of the reason.
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
        }
    }
}

} // namespace
