// Choices that outlast a launch: the colour picked in the skin picker, the difficulty on the command line.
#include "command_line_run.h"

#include "common/file_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace {

using cli_test::Outcome;
using cli_test::run;

/// The dump line of the fighter made from `hero` ("HERO", "ENEMY"), empty when there is none.
std::string fighterLine(const std::string& out, const std::string& hero) {
    const std::string key = "{\"hero\":\"" + hero + "\"";
    const std::size_t at = out.find(key);
    return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
}

TEST(LastingChoices, TheColourPickedInTheSkinPickerIsThePlayersColourAfterARelaunch) {
    const std::string dir = test_files::freshTestFolder("choices_").string();
    const Outcome pick = run({"--headless", "--data-dir", dir, "--press", "SkinButton@30", "--press",
                              "Color_4@90", "--frames", "120"});
    ASSERT_EQ(pick.code, 0) << pick.err;

    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch);
        const Outcome fight =
            run({"--headless", "--data-dir", dir, "--press", "PlayButton@30", "--frames", "200", "--dump"});
        ASSERT_EQ(fight.code, 0) << fight.err;
        const std::string hero = fighterLine(fight.out, "HERO");
        EXPECT_NE(hero.find("\"colorIdx\":4"), std::string::npos) << hero;
    }
    // The profile is the framework's file as before, and reads as it always did.
    std::ostringstream out, err;
    EXPECT_EQ(runner::runCommandLine({"profile", "show", "--data-dir", dir}, out, err), 0) << err.str();
    EXPECT_EQ(out.str().rfind("{\"botIndex\":0,", 0), 0u) << out.str();
}

TEST(LastingChoices, AnUnknownDifficultyExitsTwoListingTheLevels) {
    const std::string dir = test_files::freshTestFolder("difficulty_").string();
    for (const char* level : {"impossible", "Hard", ""}) {
        const Outcome o = run({"--headless", "--data-dir", dir, "--difficulty", level, "--frames", "1"});
        EXPECT_EQ(o.code, 2) << level;
        EXPECT_NE(o.err.find("easy, normal, hard"), std::string::npos) << o.err;
    }
    EXPECT_EQ(run({"--headless", "--data-dir", dir, "--difficulty", "hard", "--frames", "1"}).code, 0);
}

} // namespace
