/*
 * Reads, checks and writes the player's settings, and keeps one live copy for the run. load()
 * turns the file into text, parseSettings() accepts it whole or gives a reason, and anything but a
 * good file leaves the defaults in place. save() writes the live copy back through
 * encodeSettings(), to the path load() remembered. The flag savesHeld links the two: load() sets
 * it when the file on disk must not be overwritten.
 */
#include "game/match/player_settings.h"

#include "engine/assets/regular_file.h"
#include "engine/core/debug.h"
#include "framework/core/profile_storage.h"
#include "framework/core/zyn_log.h"
#include "framework/core/zyn_profile.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <span>

namespace MOKADO {

namespace {

// Used both to refuse unknown keys and to demand each known one, so the at() calls further down
// cannot miss. A key added here must also be written by encodeSettings(), or the next load would
// refuse the saved file.
constexpr std::array<std::string_view, 5> Keys{"colorIdx", "difficulty", "rumble", "hintsDone", "champion"};
// Damaged settings files kept aside at most, as for the profile.
constexpr int MaxKeptFiles = 5;

bool readFlag(const nlohmann::json& j, std::string_view key, bool& out, std::string& error) {
    const nlohmann::json& v = j.at(std::string(key));
    if (!v.is_boolean()) {
        error = "\"" + std::string(key) + "\" must be true or false";
        return false;
    }
    out = v.get<bool>();
    return true;
}

} // namespace

SettingsRead parseSettings(std::string_view text) {
    SettingsRead r;
    // With exceptions switched off, bad text gives a discarded value instead of a throw.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        r.error = "not JSON";
        return r;
    }
    if (!j.is_object()) {
        r.error = "not a JSON object";
        return r;
    }
    for (const auto& [key, value] : j.items()) {
        static_cast<void>(value);
        bool known = false;
        for (std::string_view k : Keys)
            known = known || k == key;
        if (!known) {
            r.error = "unknown key \"" + key + "\"";
            return r;
        }
    }
    for (std::string_view k : Keys) {
        if (!j.contains(std::string(k))) {
            r.error = "no \"" + std::string(k) + "\"";
            return r;
        }
    }
    // Filled apart from the result, so a failure halfway returns an error and no settings.
    PlayerSettings s;
    // Taken are 0 up to the largest int, -1, and null, which leaves colorIdx empty. A value
    // written as 1.0 is a floating-point number to the parser and is refused.
    const nlohmann::json& color = j.at("colorIdx");
    // Read as its own kind: a huge unsigned number read as signed would wrap round to a small one.
    if (color.is_number_unsigned() && color.get<std::uint64_t>() <= std::numeric_limits<int>::max()) {
        s.colorIdx = static_cast<int>(color.get<std::uint64_t>());
    } else if (color.is_number_integer() && !color.is_number_unsigned() && color.get<std::int64_t>() == -1) {
        s.colorIdx = -1;
    } else if (!color.is_null()) {
        r.error = "\"colorIdx\" must be a whole number from -1, or null";
        return r;
    }
    const nlohmann::json& level = j.at("difficulty");
    const std::optional<Difficulty> d =
        level.is_string() ? difficultyFromName(level.get_ref<const std::string&>()) : std::nullopt;
    if (!d) {
        r.error = "\"difficulty\" must be one of " + difficultyNames();
        return r;
    }
    s.difficulty = *d;
    if (!readFlag(j, "rumble", s.rumbleOn, r.error) || !readFlag(j, "hintsDone", s.hintsDone, r.error) ||
        !readFlag(j, "champion", s.champion, r.error))
        return r;
    r.settings = s;
    return r;
}

std::string encodeSettings(const PlayerSettings& s) {
    // The ordered kind keeps the keys as inserted; the plain one would sort them by name.
    nlohmann::ordered_json j;
    j["colorIdx"] = s.colorIdx ? nlohmann::ordered_json(*s.colorIdx) : nlohmann::ordered_json(nullptr);
    j["difficulty"] = std::string(difficultyName(s.difficulty));
    j["rumble"] = s.rumbleOn;
    j["hintsDone"] = s.hintsDone;
    j["champion"] = s.champion;
    return j.dump() + "\n";
}

std::filesystem::path PlayerSettings::path() {
    return ZYNProfile::dataDirectory() / FileName;
}

PlayerSettings& PlayerSettings::load() {
    std::filesystem::path file;
    try {
        // If this throws, file stays empty: the run plays on the defaults, and save() does nothing
        // because loadedFrom_ is empty too.
        file = path();
    } catch (const std::exception& e) {
        ZYNLog::log(std::string("PlayerSettings: ") + e.what());
    }
    // A run that names another data folder is another player: their settings are read afresh.
    if (live && file == loadedFrom_) return *live;
    // Frees the previous object, so a reference from an earlier load() must not be used after the
    // data folder has changed.
    live = std::make_unique<PlayerSettings>();
    loadedFrom_ = file;
    savesHeld = false;
    if (file.empty()) return *live;
    const engine::RegularFile read = engine::readRegularFile(file, MaxFileBytes);
    std::string damage;
    switch (read.problem) {
    case engine::RegularFile::Problem::Missing:
        // savesHeld stays false here, so the first save() creates the file.
        return *live;
    case engine::RegularFile::Problem::CannotRead:
        // The file may still hold good settings, and a save would replace them with the defaults.
        savesHeld = true;
        engine::Debug::logWarning("cannot read the settings " + file.string() + ": " + read.error +
                                  "; playing on the defaults, and that file is left as it is");
        return *live;
    case engine::RegularFile::Problem::TooLarge:
        // Treated like damaged content: the file is moved aside below, and saving stays possible.
        damage = read.error;
        break;
    case engine::RegularFile::Problem::None: {
        const std::string_view text(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size());
        SettingsRead parsed = parseSettings(text);
        if (parsed.settings) {
            *live = *parsed.settings;
            return *live;
        }
        damage = parsed.error;
        break;
    }
    }
    try {
        const std::filesystem::path kept = keepStoredFileAside(file, MaxKeptFiles);
        engine::Debug::logWarning("the settings " + file.string() + " are damaged (" + damage +
                                  "); kept as " + kept.string() + ", playing on the defaults");
    } catch (const std::exception& e) {
        // The damaged file is still in its place, so saves are held to keep it from being
        // overwritten.
        savesHeld = true;
        engine::Debug::logWarning("the settings " + file.string() + " are damaged (" + damage +
                                  ") and cannot be kept aside (" + e.what() +
                                  "); playing on the defaults, and that file is left as it is");
    }
    return *live;
}

void PlayerSettings::save() {
    if (!live || savesHeld || loadedFrom_.empty()) return;
    try {
        const std::filesystem::path& file = loadedFrom_;
        const std::string text = encodeSettings(*live);
        // On a first save the data folder may not exist yet.
        std::filesystem::create_directories(file.parent_path());
        replaceStoredFile(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    } catch (const std::exception& e) {
        engine::Debug::logWarning(std::string("cannot save the settings: ") + e.what());
    }
}

Difficulty PlayerSettings::effectiveDifficulty() {
    // Does not call load(): before the first load, and with no level for the run, the answer is
    // Normal.
    if (runDifficulty) return *runDifficulty;
    return live ? live->difficulty : Difficulty::Normal;
}

} // namespace MOKADO
