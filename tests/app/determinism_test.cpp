// The same seed and scripted keys give the same bout, run twice through the command line.
#include "common/file_bytes.h"

#include "runner/run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Both runs happen in one process with the very same arguments, so state left behind by the first
// bout, in memory or in the shared data folder, would show up as a difference in the second.
TEST(FightDeterminismTest, TheSameSeedAndKeysGiveTheSameBoutTwice) {
    // Each key that goes down is released two frames later, and all of it happens well before
    // frame 400, so the dump shows a bout that the keys had time to influence.
    const std::vector<std::string> args = {"--headless",
                                           "--scene",
                                           "fight",
                                           "--seed",
                                           "7",
                                           "--frames",
                                           "400",
                                           "--key",
                                           "LeftArrow@20",
                                           "--key-up",
                                           "LeftArrow@22",
                                           "--key",
                                           "Z@150",
                                           "--key-up",
                                           "Z@152",
                                           "--key",
                                           "X@220",
                                           "--key-up",
                                           "X@222",
                                           "--data-dir",
                                           test_files::freshTestFolder("determinism_").string(),
                                           "--dump"};
    std::ostringstream first, second, err;
    ASSERT_EQ(runner::runCommandLine(args, first, err), 0) << err.str();
    ASSERT_EQ(runner::runCommandLine(args, second, err), 0) << err.str();
    // The whole dumps are compared as text, so a difference in any printed digit fails the test.
    EXPECT_EQ(first.str(), second.str());
    // Two empty dumps would be equal too. This makes sure that a fighter was really there.
    EXPECT_NE(first.str().find("{\"hero\":\"HERO\",\"name\":\"You\""), std::string::npos);
}

} // namespace
