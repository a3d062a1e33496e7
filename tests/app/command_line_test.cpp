// What `mokado` answers to good and bad command lines, through the same entry point as main().
#include "command_line_run.h"

#include "common/file_bytes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using cli_test::Outcome;
using cli_test::run;

// Each row is one whole command line run in-process. A refused line must give status 2, name its
// reason on the error stream and leave standard output empty.
TEST(CommandLine, RejectsBadOptionsWithStatusTwo) {
    // One data folder serves every row that passes --data-dir, so those runs do not depend on a
    // player's saved profile.
    const std::string data = test_files::freshTestFolder("bad_options_").string();
    // The message is searched for as a substring, so a short one such as "--frames needs" pins
    // just the start of the answer, while the longer rows also pin the allowed range.
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The last rows fix where a scripted input becomes too late. One second counts as 60 frames,
    // and a key at frame 60 is already refused, so 59 is the last usable frame there. The sandbox
    // row gives no length and is held to 600 frames, which makes B@600 too late in the same way.
    const Case cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--frames"}, "--frames needs"},
        {{"--frames", "-3"}, "--frames needs"},
        {{"--frames", "12x"}, "--frames needs"},
        {{"--frames", "99999999999999999999"}, "--frames needs a whole number from 0 to 600000000"},
        {{"--frames", "600000001"}, "--frames needs a whole number from 0 to 600000000"},
        {{"--seconds", "nan"}, "--seconds needs"},
        {{"--seed", "99999999999"}, "--seed needs"},
        {{"--window", "1688"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "100x100"}, "--window needs WIDTHxHEIGHT"},
        {{"--frames", "1", "--seconds", "1"}, "not both"},
        {{"--headless", "--scene", "no_such_scene"}, "no scene named \"no_such_scene\""},
        {{"--press", "PlayButton"}, "--press needs NAME@FRAME"},
        {{"--press", "@3"}, "--press needs NAME@FRAME"},
        {{"--key", "Space@-1"}, "--key needs NAME@FRAME"},
        {{"--screenshot", "x.png"}, "--screenshot needs --frames or --seconds"},
        {{"--headless", "--key", "Spcae@3", "--frames", "5"}, "unknown key \"Spcae\""},
        // Runs that would never reach what they wait for.
        {{"--headless", "--scene", "sandbox", "--bouts", "2"},
         "--bouts counts the bouts of the fight and versus"},
        {{"--headless", "--scene", "boxing", "--autoplay", "--bouts", "2", "--data-dir", data},
         "--bouts counts the bouts"},
        {{"--headless", "--matches", "2"}, "--matches needs --autoplay"},
        {{"--headless", "--scene", "fight", "--autoplay", "--matches", "1", "--data-dir", data},
         "--matches counts the matches of the boxing game's menus"},
        {{"--headless", "--autoplay", "--bouts", "1", "--matches", "1"}, "not both"},
        {{"--headless", "--press", "X@500", "--frames", "10"}, "--press X@500: the run ends after 10 frames"},
        {{"--headless", "--scene", "sandbox", "--key-up", "B@600"},
         "--key-up B@600: the run ends after 600 frames"},
        {{"--headless", "--key", "B@60", "--seconds", "1"}, "--key B@60: the run ends after 60 frames"},
    };
    for (const Case& c : cases) {
        // run() appends --assets and its folder, so a row ending in an option without its value,
        // like {"--frames"}, is really parsed as "--frames --assets ...". The expected complaint
        // is still about --frames.
        const Outcome o = run(c.args);
        EXPECT_EQ(o.code, 2) << c.args.front();
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
        EXPECT_TRUE(o.out.empty());
    }
}

// Help is an ordinary answer: status 0 and text on standard output, not on the error stream. The
// names below are written out by hand, so an option that is renamed or dropped from the help fails
// here.
TEST(CommandLine, HelpListsTheOptions) {
    const Outcome o = run({"--help"});
    EXPECT_EQ(o.code, 0);
    for (const char* option :
         {"--headless", "--scene", "--frames", "--seconds", "--seed", "--dump", "--screenshot", "--press",
          "--key", "--key-up", "--fullscreen", "--mute", "--help"})
        EXPECT_NE(o.out.find(option), std::string::npos) << option;
}

TEST(CommandLine, DumpPrintsOneJsonLinePerObject) {
    const Outcome o = run({"--headless", "--scene", "sandbox", "--frames", "1", "--dump"});
    ASSERT_EQ(o.code, 0) << o.err;
    // The whole line up to its newline is compared, which pins the order of the fields and the
    // number format (0.0, not 0) for anything that reads dumps.
    EXPECT_NE(o.out.find("{\"path\":\"Floor\",\"active\":true,\"x\":0.0,\"y\":-0.5,\"rot\":0.0}\n"),
              std::string::npos)
        << o.out;
    // The ragdoll lines are compared only up to their first fields, leaving the positions open.
    // The paths show how nested objects are named: parent names joined with slashes, from the root
    // down.
    EXPECT_NE(o.out.find("{\"path\":\"Ragdoll/body\",\"active\":true,"), std::string::npos);
    EXPECT_NE(o.out.find("{\"path\":\"Ragdoll/body/lLegTop/lKneeBone/lFoot\","), std::string::npos);
}

// A scene can also be given as a file path. A file that parses as JSON but holds a value of the
// wrong type must stop the run with status 1, which is kept apart from the 2 of a bad command
// line.
TEST(CommandLine, BrokenSceneFileIsReportedNotRun) {
    const std::filesystem::path bad =
        test_files::freshTestFolder("broken_scene_") / "mokado_broken_scene.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the run reads it.
    std::ofstream(bad)
        << R"({"objects": [{"name": "Crate", "components": [{"type": "Rigidbody2D", "mass": "heavy"}]}]})";
    const Outcome o = run({"--headless", "--scene", bad.string(), "--frames", "5", "--dump"});
    std::filesystem::remove(bad);
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find("mokado_broken_scene.json"), std::string::npos) << o.err;
    // The place is a JSON pointer with indexes from zero: the first object, its first component,
    // the mass that is a string instead of a number.
    EXPECT_NE(o.err.find("/objects/0/components/0/mass"), std::string::npos) << o.err;
    EXPECT_TRUE(o.out.empty()) << "nothing half-built is dumped";
}

// Each row makes a single edit in a private copy of the shipped assets and expects the load to
// fail with the file, the JSON pointer and the reason. The shipped files themselves are never
// written.
TEST(CommandLine, BrokenTemplateOrDataAssetStopsTheRunBeforeItsFirstFrame) {
    namespace fs = std::filesystem;
    struct Case {
        const char* scene;
        const char* file;
        // The text in `from` must stand in the shipped file exactly as written here, spaces
        // included. Changing the hero's kickPower or hp in the assets means changing these rows
        // too.
        std::string from, to;
        std::string message;
    };
    const Case cases[] = {
        {"boxing", "data/hero_config.json", "\"kickPower\": 4000", "\"kickPower\": \"x\"",
         "data/hero_config.json: /kickPower: expected a number, found a string"},
        {"fight", "templates/HERO.json", "\"hp\": 100", "\"hp\": 0",
         "templates/HERO.json: /object/components/0/hp: number 0 is out of range (1 to"},
        {"boxing", "templates/HERO.json", "\"hp\": 100", "\"hp\": -3", "/hp: number -3 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path assets = test_files::freshTestFolder("broken_data_") / "assets";
        // The copy has to be recursive, since the edited files lie in subfolders such as data and
        // templates.
        fs::copy(MOKADO_TEST_ASSETS, assets, fs::copy_options::recursive);
        std::ifstream in(assets / c.file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The same path is opened for writing a few lines below, so the reading stream is closed
        // first.
        in.close();
        const std::size_t at = text.find(c.from);
        // Stops here when the text to edit is gone. Otherwise replace() would throw on npos and
        // hide the real cause.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        std::ofstream(assets / c.file) << text;

        // The entry point is called directly because cli_test::run would add the shipped assets
        // folder to the arguments, and this run must use the edited copy.
        std::ostringstream out, err;
        const int code =
            runner::runCommandLine({"--headless", "--scene", c.scene, "--frames", "5", "--dump", "--assets",
                                    assets.string(), "--data-dir", (assets.parent_path() / "data").string()},
                                   out, err);
        EXPECT_EQ(code, 1) << err.str();
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "") << "no frame ran";
    }
}

// These paths exist as names but are not files that can be read to an end: an endless device, a
// pipe and a link that leads to itself. If the loader simply opened and read them, this test would
// tend to hang rather than fail.
TEST(CommandLine, SceneFilesThatCannotBeReadAreLoadErrorsWithTheReason) {
    const std::filesystem::path folder = test_files::freshTestFolder("unreadable_scenes_");
    const std::filesystem::path pipe = folder / "pipe.json", loop = folder / "loop.json";
    // Nobody ever writes to this pipe, so an ordinary blocking open for reading would wait
    // forever. The loader has to look at the file's type first.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The link's target is its own path, so following it never arrives and the system reports too
    // many levels of links.
    std::filesystem::create_symlink(loop, loop);
    struct Case {
        std::string scene;
        const char* reason;
    };
    const Case cases[] = {
        {"/dev/zero", "/dev/zero: not a regular file"},
        {pipe.string(), "pipe.json: not a regular file"},
        {loop.string(), "loop.json: too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        const Outcome o = run({"--headless", "--scene", c.scene, "--frames", "1"});
        EXPECT_EQ(o.code, 1) << c.scene;
        EXPECT_NE(o.err.find(c.reason), std::string::npos) << o.err;
    }
    std::filesystem::remove_all(folder);
}

/// The active flag of the object at `path` in a --dump output.
bool dumpedActive(const std::string& dump, const std::string& path) {
    // The key includes the quote that closes the path, so a longer path beginning with the same
    // text does not match.
    const std::string key = "{\"path\":\"" + path + "\",\"active\":";
    const std::size_t at = dump.find(key);
    // A missing object fails the test here. Without this, the false returned below would satisfy
    // an EXPECT_FALSE about an object that is not in the dump at all.
    EXPECT_NE(at, std::string::npos) << path;
    // Four characters are enough to tell the two values apart: an inactive object gives "fals",
    // which differs from "true".
    return at != std::string::npos && dump.compare(at + key.size(), 4, "true") == 0;
}

TEST(CommandLine, ScriptedPressesGoThroughTheUI) {
    // The balance button deactivates the balancer; pressing it again brings it back; the hotkey S
    // flips the slow-motion toggle's check mark.
    Outcome o =
        run({"--headless", "--scene", "sandbox", "--press", "BalanceButton@10", "--frames", "20", "--dump"});
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_FALSE(dumpedActive(o.out, "Ragdoll/balancer"));

    // Two presses of the same button two frames apart must cancel out, and the key is released one
    // frame after it goes down so that it counts as one tap.
    o = run({"--headless", "--scene", "sandbox", "--press", "BalanceButton@10", "--press", "BalanceButton@12",
             "--key", "S@14", "--key-up", "S@15", "--frames", "20", "--dump"});
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_TRUE(dumpedActive(o.out, "Ragdoll/balancer"));
    EXPECT_TRUE(dumpedActive(o.out, "UI/SlowToggle/Box/Check"));

    // The name is well formed, so the command line is accepted. Whether such a button exists shows
    // only against the loaded scene, hence status 1 and not 2.
    o = run({"--headless", "--scene", "sandbox", "--press", "NoSuchButton@3", "--frames", "5"});
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find("no active UI object named \"NoSuchButton\""), std::string::npos) << o.err;
}

// Both runs end at frame 60 and share the press at 30, so the different screens at the end come
// from the menu press at 45 alone. Both panels are checked each time, because showing one must
// also hide the other.
TEST(CommandLine, TemplatePlayAndMenuButtonsSwitchItsScreens) {
    Outcome o =
        run({"--headless", "--scene", "template", "--press", "PlayButton@30", "--frames", "60", "--dump"});
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_TRUE(dumpedActive(o.out, "Canvas/InGamePanel"));
    EXPECT_FALSE(dumpedActive(o.out, "Canvas/MainMenuPanel"));

    o = run({"--headless", "--scene", "template", "--press", "PlayButton@30", "--press", "MenuButton@45",
             "--frames", "60", "--dump"});
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_FALSE(dumpedActive(o.out, "Canvas/InGamePanel"));
    EXPECT_TRUE(dumpedActive(o.out, "Canvas/MainMenuPanel"));
}

TEST(CommandLine, HeadlessScreenshotIsAPngOfTheViewport) {
    const std::filesystem::path png = test_files::freshTestFolder("shot_") / "shot.png";
    // Nothing may be left at this path beforehand, so that the bytes read below can only come from
    // this run.
    std::filesystem::remove(png);
    const Outcome o =
        run({"--headless", "--scene", "sandbox", "--frames", "3", "--screenshot", png.string()});
    ASSERT_EQ(o.code, 0) << o.err;
    std::ifstream in(png, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(png);
    // The checks below read up to byte 23: an 8-byte signature, 4 bytes of chunk length, 4 of
    // chunk type, then width and height with 4 each.
    ASSERT_GT(bytes.size(), 24u);
    // The signature's first byte is not a letter, so the readable part starts at index 1.
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // PNG stores numbers with the highest byte first. The height 720 is stored as 00 00 02 D0,
    // which gives 2 * 256 + 208. The casts matter where char is signed: D0 would otherwise become
    // negative and spoil the sum.
    const auto u32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) |
               (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    EXPECT_EQ(u32(16), 1280u);
    EXPECT_EQ(u32(20), 720u);
}

TEST(CommandLine, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // The folder in this path does not exist, so the picture cannot be opened for writing even
    // though the frames themselves run well.
    const std::filesystem::path png = std::filesystem::temp_directory_path() / "no_such_folder" / "x.png";
    const Outcome o =
        run({"--headless", "--scene", "sandbox", "--frames", "2", "--screenshot", png.string()});
    // A run that was asked for a picture and did not deliver it must not report success to a
    // calling script.
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find("screenshot not written"), std::string::npos) << o.err;
}

std::string fileText(const std::filesystem::path& path) {
    // A file that cannot be opened gives an empty string instead of an error, so callers have to
    // check for emptiness themselves.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Without vsync an offscreen window runs as fast as it can; a scripted run must still show the
// same game time, so two runs give the same picture.
TEST(CommandLine, ScriptedWindowedRunsAreReproducible) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // A folder of this process's own: test runs of other trees may run this test at the same time.
    const std::filesystem::path folder = test_files::freshTestFolder("scripted_shots_");
    std::string shots[2];
    for (int i = 0; i < 2; ++i) {
        const std::filesystem::path png = folder / ("run" + std::to_string(i) + ".png");
        // There is no --headless here: this run takes the windowed path, with the offscreen driver
        // set above standing in for a display.
        const Outcome o = run({"--scene", "platformer", "--mute", "--frames", "50", "--key", "D@5", "--key",
                               "Space@20", "--screenshot", png.string()});
        ASSERT_EQ(o.code, 0) << o.err;
        // When no window can be opened, the run falls back to headless and says so. Comparing
        // those pictures would say nothing about windowed timing, so the test is skipped.
        if (o.err.find("running headless") != std::string::npos) GTEST_SKIP() << "no offscreen video";
        shots[i] = fileText(png);
    }
    std::filesystem::remove_all(folder);
    // Two missing pictures would compare as equal, so the first one must have content before the
    // comparison counts.
    ASSERT_FALSE(shots[0].empty());
    // Comparing inside EXPECT_TRUE keeps a failure readable, as EXPECT_EQ would print both
    // pictures' bytes.
    EXPECT_TRUE(shots[0] == shots[1]) << "the two runs drew different frames";
}

} // namespace
