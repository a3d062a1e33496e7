/*
 * Checks how asset JSON is read, kept and refused, at two levels. Some tests build scenes through
 * db, pointed at a scratch folder by setRoot(), and look at what reaches runtime; the others call
 * readJsonFile() directly. The tests of reuse change or delete files between reads, which shows
 * whether an earlier result was used again. Refusals arrive as LoadError, whose details are
 * compared.
 */
#include "engine/assets/assets_fixture.h"
#include "engine/assets/json_file.h"
#include "engine/assets/load_error.h"
#include "engine/assets/temp_asset_root.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace assets_test {
namespace {

using engine::GameObject;

TEST_F(AssetsTest, EachFileIsReadOnce) {
    TempAssetRoot copy(FixtureRoot);
    db.setRoot(copy.path());
    db.buildScene("corner");
    GameObject* heavy = db.loadTemplate("heavy");
    const std::string* greeting = &db.text("greeting");

    // With all three folders gone, the results below must come from what db holds in memory; a
    // fresh read would fail.
    for (const char* folder : {"scenes", "templates", "texts"})
        std::filesystem::remove_all(copy.path() / folder);

    EXPECT_EQ(db.buildScene("corner").size(), 1u);
    // Two, because the first build's object is still in the scene beside the one just built.
    EXPECT_EQ(runtime.sceneObjects().size(), 2u);
    EXPECT_EQ(db.loadTemplate("heavy"), heavy);
    EXPECT_NE(db.loadTemplate("boxer"), nullptr); // its base, merged but not built before
    EXPECT_EQ(&db.text("greeting"), greeting);

    db.setRoot(copy.path()); // a new root forgets what was read
    EXPECT_THROW(db.buildScene("corner"), engine::LoadError);
}

TEST(ParsedFiles, ShareAParseUntilTheTextChanges) {
    TempAssetRoot root;
    const std::filesystem::path file = root.path() / "doc.json";
    root.write("doc.json", R"({"hp": 10})");
    const auto first = engine::readJsonFile(file, "doc.json");
    EXPECT_EQ(engine::readJsonFile(file, "doc.json"), first); // another runtime reading it again
    // Written again with as many bytes at once: file times may not tell, the text does.
    root.write("doc.json", R"({"hp": 20})");
    EXPECT_EQ(engine::readJsonFile(file, "doc.json")->at("hp"), 20);
    // A broken text is reported every time, and once mended is read again.
    root.write("doc.json", R"({"hp": 2)");
    EXPECT_THROW(engine::readJsonFile(file, "doc.json"), engine::LoadError);
    // The same broken text a second time: a failure must not be remembered as a usable parse.
    EXPECT_THROW(engine::readJsonFile(file, "doc.json"), engine::LoadError);
    root.write("doc.json", R"({"hp": 10})");
    EXPECT_EQ(engine::readJsonFile(file, "doc.json")->at("hp"), 10);
    std::filesystem::remove(file);
    EXPECT_THROW(engine::readJsonFile(file, "doc.json"), engine::LoadError);
}

TEST(ParsedFiles, OneTextUnderTwoNamesIsParsedOnceAndFaultsNameTheFileRead) {
    TempAssetRoot root;
    root.write("scenes/a.json", R"({"objects": []})");
    root.write("templates/a.json", R"({"objects": []})");
    EXPECT_EQ(engine::readJsonFile(root.path() / "scenes/a.json", "scenes/a.json"),
              engine::readJsonFile(root.path() / "templates/a.json", "templates/a.json"));

    const std::string broken = R"({"objects": [{"a": 1, "a": 2}]})";
    root.write("scenes/a.json", broken);
    root.write("templates/a.json", broken);
    // The first path comes round again last, after the same text failed under another name, so an
    // error remembered by text alone would carry the wrong file.
    for (const char* file : {"scenes/a.json", "templates/a.json", "scenes/a.json"}) {
        SCOPED_TRACE(file);
        try {
            engine::readJsonFile(root.path() / file, file);
            ADD_FAILURE() << "accepted";
        } catch (const engine::LoadError& e) {
            EXPECT_EQ(e.file(), file);
            EXPECT_EQ(e.pointer(), "/objects/0/a");
            EXPECT_EQ(e.reason(), "the key \"a\" appears twice in the same object");
        }
    }
}

TEST_F(AssetsTest, RefusesNestingDeepEnoughToExhaustTheStack) {
    TempAssetRoot root;
    std::string deepValue = R"({"objects": [{"name": "a", "components": [{"type": "Fighter", "combos": )";
    // The brackets balance, so the text is valid JSON and depth is the reason left to refuse it.
    deepValue += std::string(100000, '[') + std::string(100000, ']') + "}]}]}";
    root.write("scenes/deep_value.json", deepValue);
    std::string deepObjects = R"({"objects": [)";
    // Each turn opens an object and its children array, so 200 turns inside the outer object and
    // its array give 402 open levels.
    for (int i = 0; i < 200; ++i)
        deepObjects += R"({"name": "n", "children": [)";
    for (int i = 0; i < 200; ++i)
        deepObjects += "]}";
    deepObjects += "]}";
    root.write("scenes/deep_objects.json", deepObjects);
    db.setRoot(root.path());

    for (const char* scene : {"deep_value", "deep_objects"}) {
        SCOPED_TRACE(scene);
        try {
            db.buildScene(scene);
            ADD_FAILURE() << "accepted";
        } catch (const engine::LoadError& e) {
            EXPECT_NE(e.reason().find("nested deeper than"), std::string::npos) << e.reason();
        }
        // A refused scene must leave no objects behind, or the second pass would start with the
        // first one's leftovers.
        EXPECT_TRUE(runtime.sceneObjects().empty());
    }
}

} // namespace
} // namespace assets_test
