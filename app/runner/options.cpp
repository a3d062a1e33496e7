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
    if (text.find_first_of("xX") != std::string::npos) return false;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (errno == ERANGE || end != text.c_str() + text.size()) return false;
    out = value;
    return true;
}
#endif

// `profile COMMAND [--data-dir DIR]`: the profile commands take only the options that concern them.
ParseResult parseProfileCommand(const std::vector<std::string>& args) {
    ParseResult r;
    auto fail = [&r](std::string message) {
        r.error = std::move(message);
        return r;
    };
    if (args.size() < 2) return fail("profile needs a command: show or reset");
    if (args[1] == "--help" || args[1] == "-h") {
        r.options.help = true;
        return r;
    }
    if (args[1] == "show") {
        r.options.profile = ProfileCommand::Show;
    } else if (args[1] == "reset") {
        r.options.profile = ProfileCommand::Reset;
    } else {
        return fail("unknown profile command \"" + args[1] + "\" (known: show, reset)");
    }
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            r.options.help = true;
        } else if (a == "--data-dir") {
            if (i + 1 >= args.size() || args[i + 1].empty()) return fail("--data-dir needs a folder");
            r.options.dataDir = args[++i];
        } else {
            return fail("unknown option \"" + a + "\" for profile " + args[1]);
        }
    }
    return r;
}

/// NAME@FRAME, with a non-empty name and a frame of 0 or more.
bool parseScripted(const std::string& text, ScriptedInput::Kind kind, ScriptedInput& out) {
    const std::size_t at = text.rfind('@');
    if (at == std::string::npos || at == 0) return false;
    long frame = 0;
    if (!parseNumber(text.substr(at + 1), frame) || frame < 0) return false;
    out = ScriptedInput{kind, text.substr(0, at), frame};
    return true;
}

} // namespace

std::string usage() {
    return "usage: mokado [options]\n"
           "       mokado profile show|reset [--data-dir DIR]\n"
           "\n"
           "Runs the boxing game, or one of its scenes.\n"
           "\n"
           "  --headless         run without window or audio device, on a virtual clock (1 frame = 1/60 s)\n"
           "  --scene NAME|PATH  the scene to load: a name from assets/project.json or a scene file\n"
           "  --frames N         stop after N frames\n"
           "  --seconds S        stop after S seconds of game time (rounded to whole frames)\n"
           "  --seed N           seed of the shared random generator\n"
           "  --dump             when the run ends, print one JSON line per object:\n"
           "                     {\"path\":...,\"active\":...,\"x\":...,\"y\":...,\"rot\":...}\n"
           "                     then one per active UI object: "
           "{\"ui\":...,\"active\":true,\"rect\":[x,y,w,h]}\n"
           "                     (pixels of a 1280x720 picture, origin top left), then one per fighter\n"
           "  --assets DIR       the data folder (default: assets/ beside the executable, else the source "
           "tree)\n"
           "  --data-dir DIR     the folder of the saved profile (default: $XDG_DATA_HOME/mokado, else\n"
           "                     ~/.local/share/mokado)\n"
           "  --screenshot FILE  write the last frame as a PNG of the window's size (with --frames or\n"
           "                     --seconds; under --headless it is drawn offscreen at 1280x720)\n"
           "  --press NAME@FRAME click the centre of the active UI object NAME at that frame (0-based),\n"
           "                     as a finger would; repeatable\n"
           "  --key NAME@FRAME   press a key at that frame (Space, LeftArrow, A, ...); repeatable\n"
           "  --key-up NAME@FRAME  release it\n"
           "  --fullscreen       start in fullscreen (F11 toggles it)\n"
           "  --mute             open no audio device\n"
           "  --autoplay         the autopilot plays the player's fighter\n"
           "  --replays          with --autoplay: play each knock-out's moment and replay as a player sees "
           "them\n"
           "  --skill S          the autopilot's skill, 0 (new player) to 1 (practised); default 0.5\n"
           "  --opponent ID      the opponent of the fight scene, by catalogue id (default: the first)\n"
           "  --report           when a bout ends, or the run, print one JSON line:\n"
           "                     {\"opponent\":\"ID\",\"winner\":\"player\",\"seconds\":41.3,\n"
           "                     "
           "\"strikes\":{\"player\":9,\"opponent\":4},\"hp\":{\"player\":37,\"opponent\":0},\n"
           "                     \"hidden_s\":0.4}: hidden_s is the time a fighter's head or trunk was\n"
           "                     out of the picture or under a button or health bar\n"
           "  --bouts N          stop after N bouts (each a fresh pair of fighters)\n"
           "  --matches N        with --autoplay in the game's menus: stop after N matches; --report then\n"
           "                     prints one line per match:\n"
           "                     "
           "{\"match\":3,\"opponent\":\"ID\",\"winner\":\"player\",\"seconds\":38.5,\"botIndex\":3}\n"
           "  --catalogue FILE   read the opponents from FILE instead of assets/texts/enemy_data.json\n"
           "  --difficulty L     easy, normal or hard for this run (default: the level chosen on the menu)\n"
           "  --help             print this text\n"
           "\n"
           "  profile show       print the saved profile as one JSON line:\n"
           "                     {\"botIndex\":0,\"stageIdx\":0,\"yourPlayer\":\"P1\",\"musicOn\":true,"
           "\"rated\":false,\"soundOn\":true}\n"
           "                     or, when there is none it can read, \"absent: REASON\" with status 1\n"
           "  profile reset      save a new player's profile in its place and print it\n";
}

ParseResult parseOptions(const std::vector<std::string>& args) {
    if (!args.empty() && args.front() == "profile") return parseProfileCommand(args);
    ParseResult r;
    auto fail = [&r](std::string message) {
        r.error = std::move(message);
        return r;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            r.options.help = true;
        } else if (a == "--headless") {
            r.options.headless = true;
        } else if (a == "--dump") {
            r.options.dump = true;
        } else if (a == "--scene") {
            if (!value(v) || v.empty()) return fail("--scene needs a scene name or file");
            r.options.scene = v;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            r.options.dataDir = v;
        } else if (a == "--assets") {
            if (!value(v) || v.empty()) return fail("--assets needs a folder");
            r.options.assets = v;
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v) || !parseNumber(v, n) || n < 0 || n > MaxFrames)
                return fail("--frames needs a whole number from 0 to " + std::to_string(MaxFrames));
            r.options.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v) || !parseNumber(v, s) || !std::isfinite(s) || s < 0 || s > 1e7)
                return fail("--seconds needs a number of seconds from 0 to 10000000");
            r.options.seconds = s;
        } else if (a == "--seed") {
            std::uint32_t s = 0;
            if (!value(v) || !parseNumber(v, s))
                return fail("--seed needs a whole number from 0 to 4294967295");
            r.options.seed = s;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
            r.options.screenshot = v;
        } else if (a == "--press" || a == "--key" || a == "--key-up") {
            const auto kind = a == "--press" ? ScriptedInput::Kind::Press
                              : a == "--key" ? ScriptedInput::Kind::KeyDown
                                             : ScriptedInput::Kind::KeyUp;
            ScriptedInput in;
            if (!value(v) || !parseScripted(v, kind, in))
                return fail(a + " needs NAME@FRAME, FRAME a whole number");
            r.options.script.push_back(std::move(in));
        } else if (a == "--fullscreen") {
            r.options.fullscreen = true;
        } else if (a == "--mute") {
            r.options.mute = true;
        } else if (a == "--autoplay") {
            r.options.autoplay = true;
        } else if (a == "--replays") {
            r.options.replays = true;
        } else if (a == "--skill") {
            double s = 0;
            if (!value(v) || !parseNumber(v, s) || !(s >= 0.0 && s <= 1.0))
                return fail("--skill needs a number from 0 to 1");
            r.options.skill = s;
        } else if (a == "--opponent") {
            if (!value(v) || v.empty()) return fail("--opponent needs an opponent's id");
            r.options.opponent = v;
        } else if (a == "--report") {
            r.options.report = true;
        } else if (a == "--bouts") {
            long n = 0;
            if (!value(v) || !parseNumber(v, n) || n < 1 || n > 1'000'000)
                return fail("--bouts needs a whole number from 1 to 1000000");
            r.options.bouts = n;
        } else if (a == "--matches") {
            long n = 0;
            if (!value(v) || !parseNumber(v, n) || n < 1 || n > 1'000'000)
                return fail("--matches needs a whole number from 1 to 1000000");
            r.options.matches = n;
        } else if (a == "--difficulty") {
            if (!value(v) || !MOKADO::difficultyFromName(v))
                return fail("--difficulty needs one of the levels " + MOKADO::difficultyNames());
            r.options.difficulty = v;
        } else if (a == "--catalogue") {
            if (!value(v) || v.empty()) return fail("--catalogue needs a file");
            r.options.catalogue = v;
        } else {
            return fail("unknown option \"" + a + "\"");
        }
    }
    if (r.options.frames && r.options.seconds) return fail("give --frames or --seconds, not both");
    if (r.options.bouts && r.options.matches)
        return fail("give --bouts (for the fight scenes) or --matches (for the game's menus), not both");
    if (r.options.matches && !r.options.autoplay)
        return fail("--matches needs --autoplay: only the autopilot plays matches through on its own");
    if (!r.options.screenshot.empty() && !r.options.frames && !r.options.seconds)
        return fail("--screenshot needs --frames or --seconds, so that there is a last frame");
    return r;
}

} // namespace runner
