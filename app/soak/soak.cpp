#include "soak.h"

#include "engine/core/debug.h"
#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/input/key_code.h"
#include "engine/render/render_system.h"
#include "game/autoplay/autopilot.h"
#include "game/controls/hero_simulation.h"
#include "game/fighter/hero.h"
#include "game/match/game.h"
#include "game/match/game_run.h"
#include "game/match/ui.h"
#include "runner/game_setup.h"
#include "runner/match_pilot.h"

#include <malloc.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <ostream>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MOKADO_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MOKADO_SOAK_ASAN 1
#endif
#ifdef MOKADO_SOAK_ASAN
// From the sanitizer runtime's public allocator interface; declared here because GCC does not
// install its header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace soak {

namespace {

constexpr float FrameTime = 1.0f / 60.0f;
constexpr int Width = 1280, Height = 720;

/// Presses and releases `keys` at random, and now and then taps or drags somewhere on the screen:
/// about what a restless player does.
auto restlessPlayer(std::vector<engine::KeyCode> keys) {
    return [keys](engine::Runtime&, engine::InputSystem& input, long, std::mt19937& random) {
        std::uniform_int_distribution<int> percent(0, 99);
        for (engine::KeyCode key : keys) {
            if (percent(random) >= 4) continue;
            if (input.getKey(key))
                input.keyUp(key);
            else
                input.keyDown(key);
        }
        std::uniform_real_distribution<float> x(0.0f, Width), y(0.0f, Height);
        if (percent(random) < 3) {
            const engine::Vector2 at{x(random), y(random)};
            input.pointerDown(0, at);
            input.pointerUp(0, at);
        } else if (percent(random) < 1) {
            input.pointerDown(1, {x(random), y(random)});
            input.pointerMove(1, {x(random), y(random)});
            input.pointerUp(1, {x(random), y(random)});
        }
    };
}

/// The autopilot in the player's seat from the first frame, at a skill drawn for the run, against the
/// fighting AI: a bout as a player of that skill would fight it.
void autopilotBout(engine::Runtime& rt, engine::InputSystem&, long frame, std::mt19937& random) {
    if (frame != 0 || !MOKADO::UI::inst) return;
    MOKADO::Autopilot::attach(rt, std::uniform_real_distribution<float>(0.0f, 1.0f)(random));
}

/// A bout is over once either fighter is down.
bool knockedOut(engine::Runtime&) {
    const MOKADO::Game* game = MOKADO::Game::inst.get();
    if (!game) return false;
    for (const MOKADO::Hero* h : {game->player.get(), game->bot.get()})
        if (h && h->heroState == MOKADO::DEAD) return true;
    return false;
}

/// The whole game: the autopilot in the player's seat and its hands on the menus, from the main menu
/// through one match to its result screen.
struct GameRun {
    std::unique_ptr<runner::MatchPilot> pilot;
    const engine::Runtime* runtime = nullptr; // the run the pilot belongs to
    long afterResult = 0;
};

auto wholeGame(std::shared_ptr<GameRun> run) {
    return [run](engine::Runtime& rt, engine::InputSystem& input, long frame, std::mt19937& random) {
        if (frame == 0) {
            run->pilot = std::make_unique<runner::MatchPilot>(rt, nullptr);
            run->runtime = &rt;
            run->afterResult = 0;
            autopilotBout(rt, input, frame, random);
        }
        run->pilot->beforeFrame(input);
        if (run->pilot->matches() > 0) ++run->afterResult;
    };
}

bool finite(const engine::Vector3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

} // namespace

const std::map<std::string, Scenario>& scenarios() {
    using engine::KeyCode;
    static const std::map<std::string, Scenario> all = [] {
        std::map<std::string, Scenario> m;
        m["sandbox"] = Scenario{"sandbox", 30.0f, 180.0f, restlessPlayer({KeyCode::B, KeyCode::S}), {}};
        m["platformer"] = Scenario{"platformer",
                                   30.0f,
                                   180.0f,
                                   restlessPlayer({KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::Space,
                                                   KeyCode::W, KeyCode::A, KeyCode::D}),
                                   {}};
        m["template"] =
            Scenario{"template", 30.0f, 180.0f, restlessPlayer({KeyCode::Return, KeyCode::Escape}), {}};
        m["fight"] = Scenario{"fight", 0.0f, 300.0f, autopilotBout, knockedOut};
        // One match of the whole game, menus and screens included, and a moment on its result screen.
        auto game = std::make_shared<GameRun>();
        m["boxing"] = Scenario{"boxing", 0.0f, 400.0f, wholeGame(game), [game](engine::Runtime& rt) {
                                   if (game->runtime != &rt || game->afterResult <= 120) return false;
                                   game->runtime = nullptr; // done: the next run starts its own pilot
                                   return true;
                               }};
        m["simple"] =
            Scenario{"simple",
                     30.0f,
                     180.0f,
                     restlessPlayer({KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow,
                                     KeyCode::DownArrow, KeyCode::Z, KeyCode::X, KeyCode::C, KeyCode::V}),
                     {}};
        // Both players of `versus` mash their buttons.
        m["versus"] = Scenario{"versus",
                               30.0f,
                               180.0f,
                               restlessPlayer({KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow,
                                               KeyCode::Comma, KeyCode::Period, KeyCode::Slash, KeyCode::A,
                                               KeyCode::D, KeyCode::W, KeyCode::F, KeyCode::G, KeyCode::H}),
                               {}};
        return m;
    }();
    return all;
}

RunResult runOnce(const Scenario& scenario, const std::filesystem::path& assets, std::uint32_t seed,
                  std::ostream& log) {
    RunResult result;
    // Every run is a new player in a folder of its own, never the person's real profile.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("mokado_soak_" + std::to_string(seed));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    struct Cleanup {
        std::filesystem::path dir;
        ~Cleanup() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    } cleanup{data};
    const MOKADO::GameRun run({data, {}, {}});
    engine::Runtime rt;
    rt.random().seed(seed);
    // Errors count (a hook that threw); the rest of the log (the template's per-frame lines) does not.
    rt.setLogSink([&result, &log](engine::LogLevel level, std::string_view message) {
        if (level != engine::LogLevel::Error) return;
        ++result.errors;
        log << "  error: " << message << '\n';
    });
    runner::setUpGame(rt, assets);
    rt.system<engine::RenderSystem>().setViewportSize(Width, Height);
    rt.loadScene(scenario.scene);
    engine::InputSystem& input = rt.system<engine::InputSystem>();
    std::mt19937 random(seed);
    const long lastFrame = std::lround(scenario.seconds / FrameTime);
    const long stuckFrame = std::lround(scenario.stuckSeconds / FrameTime);
    for (long f = 0;; ++f) {
        if (scenario.finished ? scenario.finished(rt) : f >= lastFrame) break;
        if (f >= stuckFrame) {
            result.ok = false;
            result.failure =
                "stuck: still running after " + std::to_string(scenario.stuckSeconds) + " s of game time";
            break;
        }
        input.newFrame();
        scenario.play(rt, input, f, random);
        try {
            rt.frame(FrameTime);
        } catch (const engine::DataError& e) {
            // Broken game data ends the game's run; here it is a failure of the soak run.
            result.ok = false;
            result.failure = std::string("broken data at frame ") + std::to_string(f) + ": " + e.what();
            return result;
        }
        ++result.frames;
        for (const engine::GameObject* go : rt.sceneObjects())
            if (!finite(go->transform()->position())) {
                result.ok = false;
                result.failure = "\"" + go->path() + "\" left the world: non-finite position at frame " +
                                 std::to_string(f);
                return result;
            }
    }
    return result;
}

std::size_t heapInUse() {
#ifdef MOKADO_SOAK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

} // namespace soak
