// `mokado profile show|reset` and --data-dir, through the same entry point as main().
#include "command_line_run.h"
#include "runner/run.h"

#include "framework/core/profile_codec.h"
#include "framework/core/zyn_profile.h"
#include "game/match/profile.h"

#include "common/file_bytes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test_files::Bytes;

using cli_test::Outcome;

/// The command line as given: no --assets added, unlike cli_test::run.
Outcome runExactly(const std::vector<std::string>& args) {
    // Rows that end in --data-dir need this bare form. With cli_test::run the list would go on
    // with --assets, and the missing value could not be tested.
    std::ostringstream out, err;
    const int code = runner::runCommandLine(args, out, err);
    return {code, out.str(), err.str()};
}

using test_files::namesIn;
using test_files::readBytes;
using test_files::writeBytes;

// Written out by hand instead of being built from a Profile, so a changed default value or member
// order makes the tests fail.
constexpr const char* kNewPlayerJson =
    R"({"botIndex":0,"stageIdx":0,"yourPlayer":"P1","musicOn":true,"rated":false,"soundOn":true})"
    "\n";

// Gives each test its own data folder and clears the state that runs in this process share: the
// loaded profile and the data directory.
class ProfileCommandTest : public ::testing::Test {
protected:
    ProfileCommandTest() {
        folder = test_files::freshTestFolder("mokado_cli_");
        // A profile loaded by an earlier test in this process must not be taken for the one in
        // this folder.
        MOKADO::Profile::profile.reset();
    }
    ~ProfileCommandTest() override {
        MOKADO::Profile::profile.reset();
        // A run with --data-dir leaves the directory set after it returns, so it is cleared before
        // the folder goes away.
        ZYNProfile::setDataDirectory({});
        // With an error code remove_all reports a failure to delete here instead of throwing out
        // of a destructor.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    Outcome profile(const std::string& command) {
        return runExactly({"profile", command, "--data-dir", folder.string()});
    }
    fs::path file() const { return folder / "mokado_profile_object.ser"; }

    fs::path folder;
};

TEST_F(ProfileCommandTest, ShowPrintsTheSixMembersAsOneJsonLine) {
    // Every member differs from a new player's value, so one that is skipped in saving or printing
    // is noticed. The name mixes quotes, a backslash and non-ASCII letters: the first two must
    // come out escaped, the letters unchanged.
    MOKADO::Profile changed;
    changed.botIndex = -3;
    changed.stageIdx = 12;
    changed.yourPlayer = "Kid \"Ä\" \\ 拳";
    changed.musicOn = false;
    changed.rated = true;
    changed.soundOn = false;
    MOKADO::Profile nameless;
    // A profile without a name is valid and prints as null, not as an empty string.
    nameless.yourPlayer.reset();

    struct Case {
        MOKADO::Profile saved;
        std::string json;
    };
    const Case cases[] = {
        {MOKADO::Profile(), kNewPlayerJson},
        {changed,
         R"({"botIndex":-3,"stageIdx":12,"yourPlayer":"Kid \"Ä\" \\ 拳","musicOn":false,"rated":true,"soundOn":false})"
         "\n"},
        {nameless,
         R"({"botIndex":0,"stageIdx":0,"yourPlayer":null,"musicOn":true,"rated":false,"soundOn":true})"
         "\n"},
    };
    for (const Case& c : cases) {
        const Bytes bytes = encodeProfileFile(c.saved);
        writeBytes(file(), bytes);
        const Outcome o = profile("show");
        EXPECT_EQ(o.code, 0) << o.out << o.err;
        EXPECT_EQ(o.out, c.json);
        // Showing only reads: the file must be the same byte for byte afterwards.
        EXPECT_EQ(readBytes(file()), bytes);
    }
}

TEST_F(ProfileCommandTest, ShowWithoutAReadableFileSaysAbsentAndChangesNothing) {
    Bytes damaged = encodeProfileFile(MOKADO::Profile());
    // The last byte of the file is its end record, so without it the reader gets through the rest
    // and then misses the MessageEnd.
    damaged.pop_back();
    struct Case {
        const char* name;
        std::optional<Bytes> file;
        std::string reason;
    };
    const Case cases[] = {
        {"missing", std::nullopt, file().string() + ": no such file"},
        {"damaged", damaged, file().string() + ": NRBF: expected MessageEnd record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing a file that is not there is no error, so this also works for the first row.
        fs::remove(file());
        if (c.file) writeBytes(file(), *c.file);
        const Outcome o = profile("show");
        EXPECT_EQ(o.code, 1);
        // Searching backwards from position 0 can match only at the start, so the line must begin
        // with this text. Anything may follow the reason.
        EXPECT_EQ(o.out.rfind("absent: " + c.reason, 0), 0u) << o.out;
        EXPECT_EQ(o.out.back(), '\n');
        if (c.file) {
            EXPECT_EQ(readBytes(file()), *c.file);
            EXPECT_EQ(namesIn(folder), std::set<std::string>{"mokado_profile_object.ser"}) << "no .bad";
        } else {
            EXPECT_TRUE(namesIn(folder).empty()) << "no default written";
        }
    }
}

TEST_F(ProfileCommandTest, ResetWritesAndPrintsANewPlayersProfile) {
    MOKADO::Profile progressed;
    // Differs from a new player's 0, so a reset that leaves the old file in place is caught.
    progressed.botIndex = 8;
    writeBytes(file(), encodeProfileFile(progressed));

    const Outcome o = profile("reset");
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.out, kNewPlayerJson);
    // The file must equal a freshly encoded default profile, and the show below proves that it can
    // be read back.
    EXPECT_EQ(readBytes(file()), encodeProfileFile(MOKADO::Profile()));
    EXPECT_EQ(profile("show").out, kNewPlayerJson);
}

TEST_F(ProfileCommandTest, ResetThatCannotSaveFails) {
    // A regular file stands where a folder is needed, so "blocker/data" cannot be created,
    // whatever the user's permissions are.
    writeBytes(folder / "blocker", {});
    const Outcome o = runExactly({"profile", "reset", "--data-dir", (folder / "blocker" / "data").string()});
    EXPECT_EQ(o.code, 1);
    // Nothing may be printed as the new profile when it was not saved. The reason, with the path
    // in it, goes to the error stream.
    EXPECT_TRUE(o.out.empty()) << o.out;
    EXPECT_NE(o.err.find("profile not reset"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("blocker"), std::string::npos) << o.err;
}

TEST_F(ProfileCommandTest, BadProfileCommandLinesExitTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The profile commands take a narrower set of options than a game run: --frames is known there
    // but refused here, and the message names the command. The last row shows that a game run
    // words a missing folder in the same way.
    const Case cases[] = {
        {{"profile"}, "profile needs a command"},
        {{"profile", "delete"}, "unknown profile command \"delete\""},
        {{"profile", "show", "--frames", "3"}, "unknown option \"--frames\" for profile show"},
        {{"profile", "reset", "extra"}, "unknown option \"extra\" for profile reset"},
        {{"profile", "show", "--data-dir"}, "--data-dir needs a folder"},
        {{"profile", "show", "--data-dir", ""}, "--data-dir needs a folder"},
        {{"--data-dir"}, "--data-dir needs a folder"},
    };
    for (const Case& c : cases) {
        const Outcome o = runExactly(c.args);
        EXPECT_EQ(o.code, 2) << c.args.back();
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
        EXPECT_TRUE(o.out.empty());
    }
    EXPECT_TRUE(namesIn(folder).empty());
}

TEST_F(ProfileCommandTest, GameRunTakesTheDataFolder) {
    const Outcome o = runExactly(
        {"--headless", "--frames", "1", "--data-dir", folder.string(), "--assets", MOKADO_TEST_ASSETS});
    EXPECT_EQ(o.code, 0) << o.err;
    // The directory stays set after the run has returned, which is why the fixture clears it.
    EXPECT_EQ(ZYNProfile::dataDirectory(), folder);

    const Outcome help = runExactly({"--help"});
    EXPECT_NE(help.out.find("--data-dir DIR"), std::string::npos);
    EXPECT_NE(help.out.find("profile show"), std::string::npos);
    EXPECT_NE(help.out.find("profile reset"), std::string::npos);
}

} // namespace
