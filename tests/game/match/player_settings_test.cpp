// The settings file beside the profile: its strict reader, its saves, and a damaged file kept aside.
#include "game/match/player_settings.h"

#include "framework/core/zyn_profile.h"

#include "common/file_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using MOKADO::Difficulty;
using MOKADO::PlayerSettings;

// Checks how the player's settings go to text and back, and how they live on disk. The first two
// tests use encodeSettings and parseSettings on strings alone; the others run in a folder of their
// own, where PlayerSettings::load and save work on a real file. Those tests share the static
// PlayerSettings::live, and resetting it stands for a new launch, since the next load must then
// read the file again.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, closed at the end of the statement, so the text is in the file before
// the next load. Old contents are replaced.
void writeText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

TEST(PlayerSettings, WhatIsWrittenReadsBackAsItWas) {
    PlayerSettings s;
    s.colorIdx = 7;
    s.difficulty = Difficulty::Hard;
    s.rumbleOn = false;
    s.hintsDone = true;
    s.champion = true;
    const std::string text = MOKADO::encodeSettings(s);
    // Pins the exact text: the order of the keys, the lower-case level and the line break at the
    // end.
    EXPECT_EQ(text, "{\"colorIdx\":7,\"difficulty\":\"hard\",\"rumble\":false,\"hintsDone\":true,"
                    "\"champion\":true}\n");
    ASSERT_TRUE(MOKADO::parseSettings(text).settings);
    EXPECT_EQ(*MOKADO::parseSettings(text).settings, s);

    for (std::optional<int> color : {std::optional<int>{}, std::optional<int>{-1}, std::optional<int>{0}}) {
        PlayerSettings other;
        other.colorIdx = color;
        // settings is an optional, so a failed parse is unequal to other and fails here. No
        // colour, -1 and 0 have to stay three different values.
        EXPECT_EQ(MOKADO::parseSettings(MOKADO::encodeSettings(other)).settings, other);
    }
}

TEST(PlayerSettings, TheReaderTakesExactlyItsKeysEachOfItsType) {
    // Every field but colorIdx, without the outer braces, so that a row can put its own colour in
    // front or add a key behind.
    const std::string good = R"("difficulty":"easy","rumble":true,"hintsDone":false,"champion":false)";
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"", "not JSON"},
        {"{\"colorIdx\":1,", "not JSON"},
        {"[1,2]", "not a JSON object"},
        {R"({"colorIdx":1,)" + good + R"(,"extra":1})", "unknown key \"extra\""},
        {R"({)" + good + "}", "no \"colorIdx\""},
        {R"({"colorIdx":1,"difficulty":"easy","rumble":true,"hintsDone":false})", "no \"champion\""},
        {R"({"colorIdx":1.5,)" + good + "}", "\"colorIdx\" must be"},
        {R"({"colorIdx":-2,)" + good + "}", "\"colorIdx\" must be"},
        {R"({"colorIdx":"3",)" + good + "}", "\"colorIdx\" must be"},
        // 2^64 - 1 would read as -1 through a signed number, 2^31 past int's range.
        {R"({"colorIdx":18446744073709551615,)" + good + "}", "\"colorIdx\" must be"},
        {R"({"colorIdx":2147483648,)" + good + "}", "\"colorIdx\" must be"},
        {R"({"colorIdx":1,"difficulty":"Hard","rumble":true,"hintsDone":false,"champion":false})",
         "\"difficulty\" must be one of easy, normal, hard"},
        {R"({"colorIdx":1,"difficulty":2,"rumble":true,"hintsDone":false,"champion":false})",
         "\"difficulty\" must be"},
        {R"({"colorIdx":1,"difficulty":"easy","rumble":1,"hintsDone":false,"champion":false})",
         "\"rumble\" must be true or false"},
        {R"({"colorIdx":1,"difficulty":"easy","rumble":true,"hintsDone":null,"champion":false})",
         "\"hintsDone\" must be true or false"},
    };
    for (const Case& c : cases) {
        const MOKADO::SettingsRead r = MOKADO::parseSettings(c.text);
        EXPECT_FALSE(r.settings) << c.text;
        // Only part of the message has to match, so a row gives as much of the wording as matters
        // to it.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.text << ": " << r.error;
    }
    // 2147483647 is 2^31 - 1, the largest int, and must still pass; the table has one more than
    // this refused.
    const MOKADO::SettingsRead r = MOKADO::parseSettings(R"({"colorIdx":2147483647,)" + good + "}");
    ASSERT_TRUE(r.settings) << r.error;
    EXPECT_EQ(r.settings->colorIdx, 2147483647);
}

struct SettingsFolder : ::testing::Test {
    void SetUp() override {
        folder = test_files::freshTestFolder("settings_");
        ZYNProfile::setDataDirectory(folder);
        file = folder / PlayerSettings::FileName;
    }
    // live and the data directory are static and would carry over into the next test.
    void TearDown() override {
        PlayerSettings::live.reset();
        ZYNProfile::setDataDirectory({});
    }
    fs::path folder;
    fs::path file;
};

TEST_F(SettingsFolder, ANewPlayerHasTheDefaultsAndASaveIsReadAtTheNextLaunch) {
    PlayerSettings& s = PlayerSettings::load();
    EXPECT_EQ(s, PlayerSettings{});
    EXPECT_FALSE(fs::exists(file)) << "nothing is written until there is a choice to keep";
    s.colorIdx = 3;
    s.difficulty = Difficulty::Easy;
    PlayerSettings::save();
    // s refers to the live settings, which the reset below destroys, so a copy is kept to compare
    // with.
    const PlayerSettings saved = s;

    PlayerSettings::live.reset(); // the next launch
    EXPECT_EQ(PlayerSettings::load(), saved);
    EXPECT_EQ(test_files::namesIn(folder), std::set<std::string>{std::string(PlayerSettings::FileName)})
        << "no temporary file is left beside it";
}

TEST_F(SettingsFolder, ADamagedFileIsKeptAsideAndTheDefaultsAreSavedInItsPlace) {
    writeText(file, "{\"colorIdx\":3");
    PlayerSettings& s = PlayerSettings::load();
    EXPECT_EQ(s, PlayerSettings{});
    EXPECT_EQ(readText(folder / (std::string(PlayerSettings::FileName) + ".bad")), "{\"colorIdx\":3");
    s.rumbleOn = false;
    PlayerSettings::save();
    EXPECT_FALSE(MOKADO::parseSettings(readText(file)).settings->rumbleOn);

    // A second damaged file never replaces the one kept first.
    writeText(file, "[]");
    // Drops the settings in memory so that the load below meets the damaged file.
    PlayerSettings::live.reset();
    PlayerSettings::load();
    EXPECT_EQ(readText(folder / (std::string(PlayerSettings::FileName) + ".bad")), "{\"colorIdx\":3");
    // The first damaged file keeps the name .bad, so the second one takes .bad.1.
    EXPECT_EQ(readText(folder / (std::string(PlayerSettings::FileName) + ".bad.1")), "[]");
}

TEST_F(SettingsFolder, AnotherDataFolderIsAnotherPlayersSettings) {
    PlayerSettings::load().difficulty = Difficulty::Hard;
    PlayerSettings::save();
    const fs::path other = folder / "other";
    fs::create_directories(other);
    ZYNProfile::setDataDirectory(other);
    // live is not reset here: changing the folder alone has to make load turn to the other folder,
    // which has no file yet and so gives the defaults.
    EXPECT_EQ(PlayerSettings::load().difficulty, Difficulty::Normal);
    ZYNProfile::setDataDirectory(folder);
    EXPECT_EQ(PlayerSettings::load().difficulty, Difficulty::Hard);
}

} // namespace
