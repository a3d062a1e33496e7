// What lasts one run of the boxing game (data folder, profile, settings, catalogue), begun and ended in one
// place.
#pragma once

#include "game/opponent/difficulty.h"

#include <filesystem>
#include <optional>
#include <string>

namespace MOKADO {

/// What a run starts from.
struct RunSetup {
    /// The folder of the profile and the settings file; empty: the platform's per-user folder.
    std::filesystem::path dataDir;
    /// A level that rules this run and is never saved (the command line's).
    std::optional<Difficulty> difficulty;
    /// A catalogue of the player's own, read instead of the resource "enemy_data".
    struct Catalogue {
        std::string text;
        std::string file; // named in its errors
    };
    std::optional<Catalogue> catalogue;
    /// The knock-out's slow motion and replay; off for runs that time the fight rather than show it
    /// (the autopilot's reports and soaks).
    bool knockOutShow = true;
};

/// Begins a run: whatever the last run of the process read (its profile, its settings, its catalogue)
/// is dropped, as is the scene-loaded gate of the last scene, and the profile folder becomes
/// `setup.dataDir`. The profile, the settings and the catalogue are read from there on first use. Each
/// was saved when it changed, so nothing is lost.
void beginRun(const RunSetup& setup);
/// Ends the run: what it read is dropped as beginRun() drops it; the profile folder stays.
void endRun();

/// A run for as long as the object lives: a test's, or one of many in one process.
class GameRun {
public:
    explicit GameRun(const RunSetup& setup) { beginRun(setup); }
    ~GameRun() { endRun(); }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;
};

} // namespace MOKADO
