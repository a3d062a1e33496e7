// The fighter's tuning asset read by name: shared by its holders, strict about its file.
#include "engine/assets/asset_database.h"
#include "engine/assets/load_error.h"
#include "engine/core/runtime.h"
#include "game/fighter/hero_config.h"

#include "common/file_bytes.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using MOKADO::HeroConfig;

// Gives each test its own folder and runtime, so neither files nor loaded assets pass from one
// test to another.
class HeroConfigTest : public ::testing::Test {
protected:
    HeroConfigTest() {
        root = test_files::freshTestFolder("hero_config_");
        std::filesystem::create_directories(root / "data");
        rt.system<engine::AssetDatabase>().setRoot(root);
    }
    // Replaces any earlier file of that name. The stream is a temporary, closed at the end of the
    // statement, so a load that follows reads the complete text.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(root / "data" / (name + ".json")) << text;
    }
    // Returns the message of a failed load, or an empty string if the load succeeds, in which no
    // expected text is found. Other exception types pass through and fail the test.
    std::string loadError(const std::string& name) {
        try {
            rt.system<engine::DataAssets>().load<HeroConfig>(name);
        } catch (const engine::LoadError& e) {
            return e.what();
        }
        return "";
    }
    std::filesystem::path root;
    engine::Runtime rt;
};

TEST_F(HeroConfigTest, ANamedAssetIsReadOnceAndShared) {
    write("heavy", R"({"type": "HeroConfig", "kickPower": 5000, "jumpLKnee": [0, 4000], "colorIdx": 3})");
    auto a = rt.system<engine::DataAssets>().load<HeroConfig>("heavy");
    auto b = rt.system<engine::DataAssets>().load<HeroConfig>("heavy");
    // Equal addresses prove one shared object, where equal fields could also come from two reads.
    // The write through `a` further down therefore shows through `b`.
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a->kickPower, 5000);
    EXPECT_EQ(a->jumpLKnee, (engine::Vector2{0, 4000}));
    EXPECT_EQ(a->colorIdx, 3);
    EXPECT_EQ(a->punchPower, 2000); // a key left out keeps the default
    a->colorIdx = 7;
    EXPECT_EQ(b->colorIdx, 7);
}

TEST_F(HeroConfigTest, BrokenFilesNameTheFileTheKeyAndTheReason) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"type": "HeroConfig", "kickPowr": 1})", "/kickPowr: unknown field \"kickPowr\""},
        {R"({"type": "HeroConfig", "kickPower": "hard"})", "/kickPower: expected a number, found a string"},
        {R"({"type": "HeroConfig", "colorIdx": 1.5})", "/colorIdx: expected a whole number"},
        {R"({"type": "Other"})", "/type: this asset is a \"Other\", expected a \"HeroConfig\""},
        {R"({"kickPower": 1})", "missing \"type\""},
        {R"([1, 2])", "expected an object, found a list"},
        {R"({"type": "HeroConfig",)", "invalid JSON"},
    };
    for (const Case& c : cases) {
        // Every case reuses the name "broken", and a named asset is read once per runtime, so each
        // gets a new runtime to be sure its own text is parsed.
        engine::Runtime fresh;
        fresh.system<engine::AssetDatabase>().setRoot(root);
        write("broken", c.text);
        std::string error;
        try {
            fresh.system<engine::DataAssets>().load<HeroConfig>("broken");
        } catch (const engine::LoadError& e) {
            error = e.what();
        }
        // If the load wrongly succeeds, `error` is still empty and both checks fail, yet the
        // remaining cases run.
        EXPECT_NE(error.find("data/broken.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << "\n" << error;
    }
    EXPECT_NE(loadError("absent").find("data/absent.json"), std::string::npos);
    // The name itself is refused here, unlike "absent", which is a valid name whose file was never
    // written.
    EXPECT_NE(loadError("../escape").find("not a data asset name"), std::string::npos);
}

} // namespace
