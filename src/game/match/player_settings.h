// The player's choices that last across launches, kept in a small JSON file of our own beside the profile.
#pragma once

#include "game/opponent/difficulty.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace MOKADO {

/// The settings file: one JSON object with exactly the keys below, each of its type. Nothing here
/// is in the profile file, which stays as the framework writes it.
struct PlayerSettings {
    static constexpr std::string_view FileName = "mokado_settings.json";
    /// Larger files are not read; a real one is under a hundred bytes.
    static constexpr std::size_t MaxFileBytes = 64 * 1024;

    /// The colour picked in the skin picker (-1: the parts' own colours, as the picker's reset gives);
    /// empty while none is, and a new colour is drawn each run.
    std::optional<int> colorIdx;
    Difficulty difficulty = Difficulty::Normal;
    bool rumbleOn = true;
    /// The first-fight hints have been shown through a whole match.
    bool hintsDone = false;
    /// The last opponent of the catalogue has been beaten once.
    bool champion = false;

    bool operator==(const PlayerSettings&) const = default;

    /// The settings of the run; empty until load() first runs.
    static inline std::unique_ptr<PlayerSettings> live;
    /// A level given on the command line: it rules this run and is not saved.
    static inline std::optional<Difficulty> runDifficulty;
    /// Set when load() found a file it could not read or keep aside: saves leave it alone this run.
    static inline bool savesHeld = false;

    /// The live settings, read from the data folder on first use and whenever that folder has changed. A file
    /// that is not there gives the defaults; a damaged one is kept aside (as FileName.bad ...) with a
    /// warning, and the defaults are used and saved; one that cannot be read at all is left alone for the
    /// run.
    static PlayerSettings& load();
    /// Writes the live settings to the file they were read from, atomically (a temporary file renamed
    /// over it); errors are logged as warnings and the run goes on.
    static void save();
    /// The live settings' file in the profile's folder.
    static std::filesystem::path path();

    /// The level this run plays at: the command line's, else the saved one, else Normal.
    static Difficulty effectiveDifficulty();

private:
    static inline std::filesystem::path loadedFrom_; // the file `live` was read from
};

/// What reading a settings text gave: the settings, or why there are none.
struct SettingsRead {
    std::optional<PlayerSettings> settings;
    std::string error;
};

/// Strict: a JSON object holding every key of PlayerSettings and no other, each of its type
/// ("colorIdx" a whole number from -1 or null, "difficulty" a level's name, the rest true or false).
SettingsRead parseSettings(std::string_view text);
/// The file's text, keys in a fixed order, ending in a newline.
std::string encodeSettings(const PlayerSettings& settings);

} // namespace MOKADO
