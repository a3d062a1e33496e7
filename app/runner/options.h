// The command line of `mokado`: what to run, for how long, and what to print.
#pragma once

#include "runner/option_table.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace runner {

/// `mokado profile show` and `mokado profile reset`.
enum class ProfileCommand { Show, Reset };

/// A scripted input at a frame: `--press NAME@FRAME`, `--key NAME@FRAME`, `--key-up NAME@FRAME`.
struct ScriptedInput {
    enum class Kind { Press, KeyDown, KeyUp };
    Kind kind = Kind::Press;
    std::string name; // the UI object to click, or the key
    long frame = 0;   // 0-based frame before which it happens
};

struct Options {
    bool help = false;
    bool headless = false;
    bool dump = false;
    std::string scene;                     // empty: the project's first scene
    std::string assets;                    // empty: found beside the executable or in the source tree
    std::string dataDir;                   // empty: the platform's per-user folder for the game
    std::optional<ProfileCommand> profile; // set: run this profile command instead of the game
    std::optional<long> frames;
    std::optional<double> seconds;
    std::optional<std::uint32_t> seed;
    std::string screenshot; // PNG of the last frame
    std::vector<ScriptedInput> script;
    bool fullscreen = false;
    int windowWidth = 1280, windowHeight = 720; // the window's size at start (--window)
    bool mute = false;
    bool autoplay = false;       // the player's fighter is driven by the autopilot
    bool replays = false;        // under autoplay, the knock-out's slow motion and replay all the same
    double skill = 0.5;          // the autopilot's skill, 0 to 1
    std::string opponent;        // id of the opponent of the fight scene; empty: the first
    bool report = false;         // one JSON line per bout
    std::optional<long> bouts;   // stop after this many bouts
    std::optional<long> matches; // stop after this many matches of the whole game
    std::string catalogue;       // a catalogue file in place of the resource "enemy_data"
    std::string difficulty;      // "easy", "normal" or "hard" for this run; empty: the saved choice
};

/// The outcome of reading the command line: options, or a message for the user.
struct ParseResult {
    Options options;
    std::string error; // non-empty when the command line is unusable
};

/// Every option of `mokado`: what `parseOptions` reads and `usage` lists.
const OptionTable<Options>& optionTable();

ParseResult parseOptions(const std::vector<std::string>& args);

/// The text `mokado --help` prints.
std::string usage();

} // namespace runner
