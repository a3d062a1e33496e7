#include "runner/run.h"

#include "ads/store_links.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/json_file.h"
#include "engine/assets/load_error.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_dump.h"
#include "engine/input/input_system.h"
#include "engine/platform/application.h"
#include "engine/platform/start_game_loop.h"
#include "engine/ui/ui_dump.h"
#include "engine/ui/ui_lookup.h"
#include "framework/core/zyn_profile.h"
#include "game/autoplay/autopilot.h"
#include "game/autoplay/bout_report.h"
#include "game/controls/hero_simulation.h"
#include "game/fighter/skin_stores.h"
#include "game/match/bout.h"
#include "game/match/fighter_dump.h"
#include "game/match/game.h"
#include "game/match/game_run.h"
#include "game/match/player_settings.h"
#include "game/match/profile.h"
#include "game/match/ui.h"
#include "game/opponent/enemy_catalogue.h"
#include "game/opponent/enemy_data.h"
#include "game/opponent/enemy_item.h"
#include "runner/game_setup.h"
#include "runner/match_pilot.h"
#include "runner/profile_command.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

namespace runner {

namespace {

constexpr float FrameTime = 1.0f / 60.0f;
constexpr long DefaultFrames = 600;
// A run of --bouts ends when they are done; this only bounds it (a thousand hours).
constexpr long MaxBoutFrames = 216'000'000;
// A finger id no real touch screen reaches, so a scripted press never mixes with a held finger.
constexpr int ScriptedPointerId = 99;

/// The scene's index in the runtime's list; a scene file outside the list is added to it.
int sceneIndex(engine::Runtime& rt, const std::string& requested, std::string& error) {
    std::vector<std::string> names = rt.sceneNames();
    if (requested.empty()) {
        if (names.empty()) error = "the project lists no scenes and no --scene was given";
        return names.empty() ? -1 : 0;
    }
    if (auto it = std::find(names.begin(), names.end(), requested); it != names.end())
        return static_cast<int>(it - names.begin());
    // Anything at that path is handed to the loader, whose error says what is wrong with it (a pipe, a
    // device, a link loop, no permission); only a path with nothing there is an unknown scene.
    std::error_code ec;
    const std::filesystem::file_status there = std::filesystem::symlink_status(requested, ec);
    if (ec || !std::filesystem::exists(there)) {
        std::string known;
        for (const std::string& n : names)
            known += (known.empty() ? "" : ", ") + n;
        error = "no scene named \"" + requested + "\" (known: " + known + ") and no such file";
        return -1;
    }
    names.push_back(std::filesystem::absolute(requested).string());
    rt.setScenes(names, [](engine::Runtime& r, const std::string& scene) {
        r.system<engine::AssetDatabase>().buildScene(scene);
    });
    return static_cast<int>(names.size() - 1);
}

const char* scriptedOption(const ScriptedInput& in) {
    switch (in.kind) {
    case ScriptedInput::Kind::Press:
        return "--press";
    case ScriptedInput::Kind::KeyDown:
        return "--key";
    case ScriptedInput::Kind::KeyUp:
        return "--key-up";
    }
    return "--press";
}

/// A scripted input with its key looked up.
struct ResolvedInput {
    ScriptedInput input;
    engine::KeyCode key = engine::KeyCode::None;
};

bool resolveScript(const std::vector<ScriptedInput>& script, std::vector<ResolvedInput>& out,
                   std::string& error) {
    for (const ScriptedInput& in : script) {
        ResolvedInput r{in, engine::KeyCode::None};
        if (in.kind != ScriptedInput::Kind::Press) {
            r.key = engine::keyCodeFromName(in.name);
            if (r.key == engine::KeyCode::None) {
                error =
                    "unknown key \"" + in.name + "\" (keys are named as Space, LeftArrow, A, Alpha1, F1 ...)";
                return false;
            }
        }
        out.push_back(r);
    }
    return true;
}

/// Feeds this frame's scripted inputs through the same path as the platform's events.
void applyScript(engine::Runtime& rt, const std::vector<ResolvedInput>& script, long frame,
                 engine::InputSystem& input, std::ostream& err, bool& failed) {
    for (const ResolvedInput& r : script) {
        if (r.input.frame != frame) continue;
        switch (r.input.kind) {
        case ScriptedInput::Kind::KeyDown:
            input.keyDown(r.key);
            break;
        case ScriptedInput::Kind::KeyUp:
            input.keyUp(r.key);
            break;
        case ScriptedInput::Kind::Press:
            if (const std::optional<engine::Vector2> at = engine::uiObjectCentre(rt, r.input.name)) {
                input.pointerDown(ScriptedPointerId, *at);
                input.pointerUp(ScriptedPointerId, *at);
            } else {
                err << "mokado: --press " << r.input.name << "@" << frame << ": no active UI object named \""
                    << r.input.name << "\"\n";
                failed = true;
            }
            break;
        }
    }
}

/// One run of the game from set-up to its exit status, held in one place so that a loop whose frames
/// the host calls back (the browser's) keeps it between frames.
struct GameRun {
    GameRun(const Options& o, std::ostream& out_, std::ostream& err_) : options(o), out(out_), err(err_) {}

    Options options;
    std::ostream& out;
    std::ostream& err;
    engine::Runtime rt;
    std::vector<ResolvedInput> script;
    engine::LoopOptions loop;
    bool scriptFailed = false;
    engine::Handle<MOKADO::BoutReport> report;
    std::unique_ptr<MatchPilot> pilot; // the whole game's menus, when autoplayed
    long afterLastMatch = -1;          // frames since the last match of --matches came to its result
};

/// A mistake on the command line found once the scene is known (an opponent nobody has heard of).
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A bout that goes on this long with neither fighter down is reported undecided and started afresh,
// so that a run of --bouts always ends.
constexpr float BoutLimitSeconds = 300.0f;

/// Builds the templates (and so the data assets they name) that the boxing game and the bout driver
/// copy into the scene later, so that a broken one stops the run before its first frame rather than at
/// the first match.
void checkTemplates() {
    std::vector<std::string> names;
    if (MOKADO::Game::inst) names = {"HERO", "ENEMY", "BloodEffect"};
    if (engine::GameObject* object = engine::GameObject::find("Bout"))
        if (const MOKADO::Bout* bout = object->getComponent<MOKADO::Bout>())
            names.insert(names.end(), {bout->rightTemplate, bout->leftTemplate});
    for (const std::string& name : names)
        engine::Resources::load(name);
}

/// What the command line asks of the boxing game once its scene is loaded: the catalogue checked, the
/// opponent chosen, the autopilot in the player's seat, the bouts watched.
void prepareGame(GameRun& game) {
    engine::Runtime& rt = game.rt;
    const Options& o = game.options;
    checkTemplates();
    MOKADO::Game* driver = MOKADO::Game::inst.get();
    // Counts that nothing in this scene would ever reach: the run would go on until its frame cap.
    const bool hasBouts = engine::GameObject::find("Bout") != nullptr;
    if (o.bouts && !hasBouts)
        throw UsageError("--bouts counts the bouts of the fight and versus scenes; this scene has none");
    if (o.matches && (!driver || hasBouts))
        throw UsageError("--matches counts the matches of the boxing game's menus; this scene has none");
    if (!driver && o.catalogue.empty() && o.opponent.empty()) return;
    MOKADO::EnemyData::checkAgainstSkinStores();
    if (!o.opponent.empty()) {
        MOKADO::EnemyDictionary& dic = MOKADO::EnemyData::dictionary();
        if (!dic.find(o.opponent)) {
            std::string known;
            for (const std::string& id : dic.ids())
                known += (known.empty() ? "" : ", ") + id;
            throw UsageError("no opponent with id \"" + o.opponent + "\" (known: " + known + ")");
        }
        if (driver) driver->chooseOpponent(o.opponent);
    }
    // Only where the player has fight controls to press.
    if (o.autoplay && MOKADO::UI::inst && MOKADO::UI::inst->heroControlPanel)
        MOKADO::Autopilot::attach(rt, static_cast<float>(o.skill));
    engine::GameObject* boutObject = engine::GameObject::find("Bout");
    if (o.autoplay && !boutObject) {
        std::ostream* out = &game.out;
        const bool print = o.report;
        game.pilot = std::make_unique<MatchPilot>(rt, [out, print](const std::string& line) {
            if (print) *out << line << '\n' << std::flush;
        });
    }
    if (boutObject && (o.report || o.bouts)) {
        auto* report = rt.createGameObject("BoutReport")->addComponent<MOKADO::BoutReport>();
        report->bout = boutObject->getComponent<MOKADO::Bout>();
        report->boutLimit = o.bouts ? BoutLimitSeconds : 0.0f;
        if (o.report) {
            std::ostream* out = &game.out;
            report->write = [out](const std::string& line) { *out << line << '\n' << std::flush; };
        }
        game.report = report;
    }
}

/// The exit status once the loop is over, with the dump or the note for someone who ran it by hand.
int finish(GameRun& game, const engine::LoopResult& result, const std::exception_ptr& thrown) {
    if (thrown) {
        try {
            std::rethrow_exception(thrown);
        } catch (const UsageError& e) {
            game.err << "mokado: " << e.what() << '\n';
            return 2;
        } catch (const engine::LoadError& e) {
            game.err << "mokado: " << e.what() << '\n';
            return 1;
        } catch (const std::exception& e) {
            // Whatever else a data file or the platform throws ends the run with its message, not an abort.
            game.err << "mokado: " << e.what() << '\n';
            return 1;
        }
    }
    engine::Runtime& rt = game.rt;
    if (game.pilot) game.pilot->flush();
    // The bout in progress when the run ends is reported undecided; a run that stopped at its last
    // bout has none in progress worth a line.
    if (MOKADO::BoutReport* report = game.report.get();
        report && game.options.report && !(game.options.bouts && report->reported() >= *game.options.bouts))
        report->finish();
    if (game.options.dump) {
        engine::dumpScene(rt, game.out);
        engine::dumpUI(rt, game.out);
        MOKADO::dumpFighters(rt, game.out);
    } else if (!game.options.headless && result.ranHeadless) {
        // Someone ran the game by hand: tell them what happened rather than nothing at all.
        game.out << "mokado: ran scene \"" << rt.sceneNames()[static_cast<std::size_t>(rt.activeSceneIndex())]
                 << "\" for " << rt.frameCount() << " frames (" << rt.time() << " s of game time), "
                 << rt.sceneObjects().size() << " objects\n";
    }
    // The loop has said why a screenshot was not written.
    const bool screenshotFailed = !game.options.screenshot.empty() && !result.screenshotWritten;
    return game.scriptFailed || screenshotFailed ? 1 : 0;
}

} // namespace

void start(const Options& options, std::ostream& out, std::ostream& err, std::function<void(int)> exited) {
    if (options.help) {
        out << usage();
        exited(0);
        return;
    }
    // Every run names its profile folder and reads its own profile, so one run's choices never carry
    // into the next in-process.
    MOKADO::RunSetup setup{options.dataDir, MOKADO::difficultyFromName(options.difficulty), {}};
    // The autopilot's bouts go at full speed: their reports and soaks time the fight, not the show.
    setup.knockOutShow = !options.autoplay || options.replays;
    if (options.profile) {
        MOKADO::beginRun(setup);
        exited(runProfileCommand(*options.profile, out, err));
        return;
    }
    auto game = std::make_shared<GameRun>(options, out, err);
    engine::Runtime& rt = game->rt;
    if (options.seed) rt.random().seed(*options.seed);
    try {
        if (!options.catalogue.empty())
            setup.catalogue = {engine::readTextFile(options.catalogue, options.catalogue), options.catalogue};
        MOKADO::beginRun(setup);
        setUpGame(rt, findAssets(options.assets));
        std::string error;
        const int index = sceneIndex(rt, options.scene, error);
        if (index < 0) {
            err << "mokado: " << error << '\n';
            exited(2);
            return;
        }
        if (!resolveScript(options.script, game->script, error)) {
            err << "mokado: " << error << '\n';
            exited(2);
            return;
        }
        engine::LoopOptions& loop = game->loop;
        GameRun* g = game.get();
        loop.start = [g, index] {
            g->rt.loadScene(index);
            prepareGame(*g);
        };
        loop.headless = options.headless;
        loop.frames = options.frames                     ? *options.frames
                      : options.seconds                  ? std::lround(*options.seconds / FrameTime)
                      : options.bouts || options.matches ? MaxBoutFrames
                      : options.headless                 ? DefaultFrames
                                                         : -1;
        for (const ScriptedInput& in : options.script) {
            if (loop.frames >= 0 && in.frame >= loop.frames) {
                err << "mokado: " << scriptedOption(in) << " " << in.name << "@" << in.frame
                    << ": the run ends after " << loop.frames << " frames (the last is " << loop.frames - 1
                    << ")\n";
                exited(2);
                return;
            }
        }
        loop.screenshot = options.screenshot;
        loop.programName = "mokado";
        loop.title = "Mokado";
        loop.desktopLink = storeWebPage;
        // A scripted run covers the same stretch of game time on every machine, window or not.
        loop.virtualClock =
            options.frames || options.seconds || !options.script.empty() || !options.screenshot.empty();
        loop.fullscreen = options.fullscreen;
        // Headless frames keep the 16:9 viewport the game is laid out for: the size is the window's.
        if (!options.headless) {
            loop.width = options.windowWidth;
            loop.height = options.windowHeight;
        }
        loop.sound = !options.mute;
        loop.beforeFrame = [g](long frame, engine::InputSystem& input) {
            applyScript(g->rt, g->script, frame, input, g->err, g->scriptFailed);
            const MOKADO::BoutReport* report = g->report.get();
            if (report && g->options.bouts && report->reported() >= *g->options.bouts)
                g->rt.system<engine::ApplicationSystem>().quit();
            if (MatchPilot* pilot = g->pilot.get()) {
                pilot->beforeFrame(input);
                // The last match's result screen is shown a moment, as the player would see it.
                if (g->options.matches && pilot->matches() >= *g->options.matches && ++g->afterLastMatch > 90)
                    g->rt.system<engine::ApplicationSystem>().quit();
            }
        };
    } catch (const engine::LoadError& e) {
        err << "mokado: " << e.what() << '\n';
        exited(1);
        return;
    } catch (const std::exception& e) {
        err << "mokado: " << e.what() << '\n';
        exited(1);
        return;
    }
    engine::startGameLoop(rt, game->loop, err,
                          [game, exited](const engine::LoopResult& result, std::exception_ptr thrown) {
                              exited(finish(*game, result, thrown));
                          });
}

int run(const Options& options, std::ostream& out, std::ostream& err) {
    int status = 0;
    start(options, out, err, [&status](int s) { status = s; });
    return status;
}

void startCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      std::function<void(int)> exited) {
    const ParseResult parsed = parseOptions(args);
    if (!parsed.error.empty()) {
        err << "mokado: " << parsed.error << "\n(mokado --help lists the options)\n";
        exited(2);
        return;
    }
    start(parsed.options, out, err, std::move(exited));
}

int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    int status = 0;
    startCommandLine(args, out, err, [&status](int s) { status = s; });
    return status;
}

} // namespace runner
