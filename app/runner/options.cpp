/*
 * Turns the argument list into an Options value or a message for the user. An option is a row of
 * optionTable() whose action checks the value and stores it; parseOptions() runs the arguments
 * through that table, then applies the rules that involve two options. A command line starting
 * with "profile" goes to parseProfileCommand() instead, which has its own table of commands and
 * borrows two rows of the main one. usage() is generated from the same tables, so a new row is
 * accepted and documented at once.
 */
#include "runner/options.h"

#include "game/match/player_settings.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace runner {

namespace {

// As many frames as --seconds allows at its largest (10000000 s at 60 frames a second).
constexpr long MaxFrames = 600'000'000;

// Accepts the text only if the number fills it: for "12abc" from_chars stops at the a, ptr differs
// from end and the result is false. Empty text fails too. `out` may already hold the 12 in such a
// case, so callers must not use it unless this returns true.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
// The web build's libc++ has no from_chars for floating point: strtod with the same strictness (the
// whole text, no leading blanks or sign, no hexadecimal).
template <>
bool parseNumber<double>(const std::string& text, double& out) {
    if (text.empty() ||
        !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '.'))
        return false;
    // strtod would read "0x10" as 16, where from_chars stops at the x and so fails the whole-text
    // test.
    if (text.find_first_of("xX") != std::string::npos) return false;
    char* end = nullptr;
    // strtod sets errno on overflow but does not clear it on success, so an ERANGE left by an
    // earlier call would reject a good number.
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (errno == ERANGE || end != text.c_str() + text.size()) return false;
    out = value;
    return true;
}
#endif

/// NAME@FRAME, with a non-empty name and a frame of 0 or more.
bool parseScripted(const std::string& text, ScriptedInput::Kind kind, ScriptedInput& out) {
    // The last @ splits the text, so a name may contain one itself: "A@B@12" is the name "A@B" at
    // frame 12. "@5" has no name and is refused.
    const std::size_t at = text.rfind('@');
    if (at == std::string::npos || at == 0) return false;
    long frame = 0;
    if (!parseNumber(text.substr(at + 1), frame) || frame < 0) return false;
    out = ScriptedInput{kind, text.substr(0, at), frame};
    return true;
}

// Actions of the table's entries.
auto setFlag(bool Options::*member) {
    // The value is ignored, since parseOptionList() passes an empty one for a switch. The member
    // pointer is captured by value because the action lives on in the table.
    return [member](const std::string&, Options& o) {
        o.*member = true;
        return true;
    };
}

auto setText(std::string Options::*member) {
    // An empty string in these members means that the option was not given, so an empty argument
    // is refused rather than silently read as the default.
    return [member](const std::string& v, Options& o) {
        if (v.empty()) return false;
        o.*member = v;
        return true;
    };
}

// Appends where the other actions overwrite. That makes these options repeatable, and the script
// keeps command-line order, which decides between inputs of the same frame.
auto addScripted(ScriptedInput::Kind kind) {
    return [kind](const std::string& v, Options& o) {
        ScriptedInput in;
        if (!parseScripted(v, kind, in)) return false;
        o.script.push_back(std::move(in));
        return true;
    };
}

/// A whole number from `lo` to `hi` into an optional member.
auto setCount(std::optional<long> Options::*member, long lo, long hi) {
    return [member, lo, hi](const std::string& v, Options& o) {
        long n = 0;
        // Both bounds are allowed. The parse comes first, so n is compared only once it holds a
        // complete number, and the member stays unset on failure.
        if (!parseNumber(v, n) || n < lo || n > hi) return false;
        o.*member = n;
        return true;
    };
}

// Worded to follow the flag in the error message: "--press needs NAME@FRAME, FRAME a whole
// number".
const char* const ScriptedNeeds = "NAME@FRAME, FRAME a whole number";

// The profile commands, in the same form as the options: "profile show", "profile reset".
const OptionTable<Options>& profileCommands() {
    // Static because findOption() returns a pointer into the table, which parseProfileCommand()
    // uses after this call has returned.
    static const OptionTable<Options> commands{
        {"show", "",
         "print the saved profile as one JSON line:\n"
         "{\"botIndex\":0,\"stageIdx\":0,\"yourPlayer\":\"P1\",\"musicOn\":true,\"rated\":false,\"soundOn\":"
         "true}\n"
         "or, when there is none it can read, \"absent: REASON\" with status 1",
         "",
         [](const std::string&, Options& o) {
             o.profile = ProfileCommand::Show;
             return true;
         }},
        {"reset", "", "save a new player's profile in its place and print it", "",
         [](const std::string&, Options& o) {
             o.profile = ProfileCommand::Reset;
             return true;
         }},
    };
    return commands;
}

// Joins the names for a message or the usage line: " or " gives "show or reset", "|" gives
// "show|reset".
std::string commandNames(const std::string& separator) {
    std::string names;
    for (const OptionRow<Options>& c : profileCommands())
        names += (names.empty() ? "" : separator) + c.flag;
    return names;
}

// The options the profile commands take: the game's own entries for them.
const OptionTable<Options>& profileOptions() {
    // The rows are copied from the main table, so their help and checks stay the same in both. The
    // lookups are dereferenced directly: optionTable() must keep entries under these two names.
    static const OptionTable<Options> options{*findOption(optionTable(), "--data-dir"),
                                              *findOption(optionTable(), "--help")};
    return options;
}

// `profile COMMAND [--data-dir DIR]`: the profile commands take only the options that concern them.
ParseResult parseProfileCommand(const std::vector<std::string>& args) {
    ParseResult r;
    if (args.size() < 2) {
        r.error = "profile needs a command: " + commandNames(" or ");
        return r;
    }
    // Help may stand where the command would. The lookup also matches the alias, and the row's
    // flag is "--help" either way, so "profile -h" works as well.
    if (const OptionRow<Options>* help = findOption(profileOptions(), args[1]);
        help && help->flag == "--help") {
        r.options.help = true;
        return r;
    }
    const OptionRow<Options>* command = findOption(profileCommands(), args[1]);
    if (!command) {
        r.error = "unknown profile command \"" + args[1] + "\" (known: " + commandNames(", ") + ")";
        return r;
    }
    // The result needs no check, as both commands take no value and their actions return true.
    command->action("", r.options);
    // Starts at 2, past "profile" and the command's name. A game option here gives, for example:
    // unknown option "--mute" for profile show. With --help after the command, both help and
    // profile are set; start() looks at help first, so "profile reset --help" resets nothing.
    r.error = parseOptionList(profileOptions(), args, 2, r.options, " for profile " + args[1]);
    return r;
}

} // namespace

const OptionTable<Options>& optionTable() {
    // The order of the rows is the order of the help text.
    static const OptionTable<Options> table{
        {"--headless", "", "run without window or audio device, on a virtual clock (1 frame = 1/60 s)", "",
         setFlag(&Options::headless)},
        {"--scene", "NAME|PATH", "the scene to load: a name from assets/project.json or a scene file",
         "a scene name or file", setText(&Options::scene)},
        {"--frames", "N", "stop after N frames", "a whole number from 0 to " + std::to_string(MaxFrames),
         setCount(&Options::frames, 0, MaxFrames)},
        {"--seconds", "S", "stop after S seconds of game time (rounded to whole frames)",
         "a number of seconds from 0 to 10000000",
         [](const std::string& v, Options& o) {
             double s = 0;
             // The isfinite test is needed for NaN, which passes both range comparisons because
             // each is false for it.
             if (!parseNumber(v, s) || !std::isfinite(s) || s < 0 || s > 1e7) return false;
             o.seconds = s;
             return true;
         }},
        {"--seed", "N", "seed of the shared random generator", "a whole number from 0 to 4294967295",
         [](const std::string& v, Options& o) {
             // The type sets the range: from_chars takes no minus sign for an unsigned number and
             // reports 4294967296 as out of range.
             std::uint32_t s = 0;
             if (!parseNumber(v, s)) return false;
             o.seed = s;
             return true;
         }},
        {"--dump", "",
         "when the run ends, print one JSON line per object:\n"
         "{\"path\":...,\"active\":...,\"x\":...,\"y\":...,\"rot\":...}\n"
         "then one per active UI object: {\"ui\":...,\"active\":true,\"rect\":[x,y,w,h]}\n"
         "(pixels of a 1280x720 picture, origin top left), then one per fighter",
         "", setFlag(&Options::dump)},
        {"--assets", "DIR", "the data folder (default: assets/ beside the executable, else the source tree)",
         "a folder", setText(&Options::assets)},
        {"--data-dir", "DIR",
         "the folder of the saved profile (default: $XDG_DATA_HOME/mokado, else\n~/.local/share/mokado)",
         "a folder", setText(&Options::dataDir)},
        {"--screenshot", "FILE",
         "write the last frame as a PNG of the window's size (with --frames or\n"
         "--seconds; under --headless it is drawn offscreen at 1280x720)",
         "a file name", setText(&Options::screenshot)},
        {"--press", "NAME@FRAME",
         "click the centre of the active UI object NAME at that frame (0-based),\nas a finger would; "
         "repeatable",
         ScriptedNeeds, addScripted(ScriptedInput::Kind::Press)},
        {"--key", "NAME@FRAME", "press a key at that frame (Space, LeftArrow, A, ...); repeatable",
         ScriptedNeeds, addScripted(ScriptedInput::Kind::KeyDown)},
        {"--key-up", "NAME@FRAME", "release it", ScriptedNeeds, addScripted(ScriptedInput::Kind::KeyUp)},
        {"--fullscreen", "", "start in fullscreen (F11 toggles it)", "", setFlag(&Options::fullscreen)},
        {"--window", "WxH", "open the window at that size (1280x720 by default; 320x180 at least)",
         "WIDTHxHEIGHT, each from 320x180 to 16384",
         [](const std::string& v, Options& o) {
             const std::size_t x = v.find('x');
             int w = 0, h = 0;
             // Splits at the first x: "1280x720" gives 1280 and 720. "x720" fails on its empty
             // width, and "1280x720x2" on the leftover "720x2".
             if (x == std::string::npos || !parseNumber(v.substr(0, x), w) ||
                 !parseNumber(v.substr(x + 1), h) || w < 320 || h < 180 || w > 16384 || h > 16384)
                 return false;
             // Stored only after both numbers have passed, so a refused size never leaves half of
             // itself in the options.
             o.windowWidth = w;
             o.windowHeight = h;
             return true;
         }},
        {"--mute", "", "open no audio device", "", setFlag(&Options::mute)},
        {"--autoplay", "", "the autopilot plays the player's fighter", "", setFlag(&Options::autoplay)},
        {"--replays", "", "with --autoplay: each knock-out's slow motion and replay as a player sees them",
         "", setFlag(&Options::replays)},
        {"--skill", "S", "the autopilot's skill, 0 (new player) to 1 (practised); default 0.5",
         "a number from 0 to 1",
         [](const std::string& v, Options& o) {
             double s = 0;
             // Written as a negated range so that NaN, for which both comparisons are false, is
             // refused.
             if (!parseNumber(v, s) || !(s >= 0.0 && s <= 1.0)) return false;
             o.skill = s;
             return true;
         }},
        {"--opponent", "ID", "the opponent of the fight scene, by catalogue id (default: the first)",
         "an opponent's id", setText(&Options::opponent)},
        {"--report", "",
         "when a bout ends, or the run, print one JSON line:\n"
         "{\"opponent\":\"ID\",\"winner\":\"player\",\"seconds\":41.3,\n"
         "\"strikes\":{\"player\":9,\"opponent\":4},\"hp\":{\"player\":37,\"opponent\":0},\n"
         "\"hidden_s\":0.4}: hidden_s is the time a fighter's head or trunk was\n"
         "out of the picture or under a button or health bar",
         "", setFlag(&Options::report)},
        {"--bouts", "N", "stop after N bouts (each a fresh pair of fighters)",
         "a whole number from 1 to 1000000", setCount(&Options::bouts, 1, 1'000'000)},
        {"--matches", "N",
         "with --autoplay in the game's menus: stop after N matches; --report then\n"
         "prints one line per match:\n"
         "{\"match\":3,\"opponent\":\"ID\",\"winner\":\"player\",\"seconds\":38.5,\"botIndex\":3}",
         "a whole number from 1 to 1000000", setCount(&Options::matches, 1, 1'000'000)},
        {"--catalogue", "FILE", "read the opponents from FILE instead of assets/texts/enemy_data.json",
         "a file", setText(&Options::catalogue)},
        {"--difficulty", "L", "easy, normal or hard for this run (default: the level chosen on the menu)",
         "one of the levels " + MOKADO::difficultyNames(),
         [](const std::string& v, Options& o) {
             // The name is only checked here and kept as text; start() converts it again when it
             // fills the run's set-up.
             if (!MOKADO::difficultyFromName(v)) return false;
             o.difficulty = v;
             return true;
         }},
        {"--help", "", "print this text", "", setFlag(&Options::help), "-h"},
    };
    return table;
}

std::string usage() {
    // The second line comes out as "mokado profile show|reset [--data-dir DIR] [--help]".
    return "usage: mokado [options]\n"
           "       mokado profile " +
           commandNames("|") + " " + optionSynopsis(profileOptions()) +
           "\n"
           "\n"
           "Runs the boxing game, or one of its scenes.\n"
           "\n" +
           describeOptions(optionTable()) + "\n" + describeOptions(profileCommands(), "profile ");
}

ParseResult parseOptions(const std::vector<std::string>& args) {
    // Only the first argument selects the profile commands; later on, "profile" is reported as an
    // unknown option.
    if (!args.empty() && args.front() == "profile") return parseProfileCommand(args);
    ParseResult r;
    // Returns a copy of r with the message added. The options read so far stay in it, so callers
    // must look at error first.
    auto fail = [&r](std::string message) {
        r.error = std::move(message);
        return r;
    };
    // The rules on pairs follow once the whole list is read, so the order in which the user gives
    // the options does not matter.
    if (std::string error = parseOptionList(optionTable(), args, 0, r.options); !error.empty())
        return fail(std::move(error));
    if (r.options.frames && r.options.seconds) return fail("give --frames or --seconds, not both");
    if (r.options.bouts && r.options.matches)
        return fail("give --bouts (for the fight scenes) or --matches (for the game's menus), not both");
    // Matches are counted by the MatchPilot, which prepareGame() creates only under --autoplay.
    if (r.options.matches && !r.options.autoplay)
        return fail("--matches needs --autoplay: only the autopilot plays matches through on its own");
    // The length must be given explicitly: neither --bouts nor the default length of a headless
    // run satisfies this.
    if (!r.options.screenshot.empty() && !r.options.frames && !r.options.seconds)
        return fail("--screenshot needs --frames or --seconds, so that there is a last frame");
    return r;
}

} // namespace runner
