#include "runner/profile_command.h"

#include "game/match/profile.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace runner {

namespace {

/// The game's profile in the file, or empty with the reason.
const MOKADO::Profile* readGameProfile(const ZYNProfileLoad& loaded, std::string& reason) {
    if (!loaded.profile) {
        reason = loaded.error;
        return nullptr;
    }
    const auto* pro = dynamic_cast<const MOKADO::Profile*>(loaded.profile.get());
    if (!pro) {
        reason = ZYNProfile::profilePath().string() + ": the file holds a " +
                 loaded.profile->kind().className + ", not a " + MOKADO::Profile::profileKind().className;
    }
    return pro;
}

int show(std::ostream& out) {
    const ZYNProfileLoad loaded = ZYNProfile::loadChecked(MOKADO::Profile::storedKinds());
    std::string reason;
    const MOKADO::Profile* pro = readGameProfile(loaded, reason);
    if (!pro) {
        out << "absent: " << reason << '\n';
        return 1;
    }
    out << profileJson(*pro) << '\n';
    return 0;
}

int reset(std::ostream& out, std::ostream& err) {
    const std::string error = MOKADO::Profile::RESET_GAME();
    if (!error.empty()) {
        err << "mokado: profile not reset: " << error << '\n';
        return 1;
    }
    // What is printed is what a later run will find, so it is read back rather than taken from memory.
    const ZYNProfileLoad loaded = ZYNProfile::loadChecked(MOKADO::Profile::storedKinds());
    std::string reason;
    const MOKADO::Profile* pro = readGameProfile(loaded, reason);
    if (!pro || !(*pro == *MOKADO::Profile::profile)) {
        err << "mokado: profile saved but not read back as written: "
            << (pro ? "it differs from the new player's profile" : reason) << '\n';
        return 1;
    }
    out << profileJson(*pro) << '\n';
    return 0;
}

} // namespace

std::string profileJson(const MOKADO::Profile& pro) {
    nlohmann::ordered_json json;
    json["botIndex"] = pro.botIndex;
    json["stageIdx"] = pro.stageIdx;
    json["yourPlayer"] = pro.yourPlayer ? nlohmann::ordered_json(*pro.yourPlayer) : nlohmann::ordered_json();
    json["musicOn"] = pro.musicOn;
    json["rated"] = pro.rated;
    json["soundOn"] = pro.soundOn;
    // Names read from a file are UTF-8 already (the reader checks); replace keeps a made-up one printable.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

int runProfileCommand(ProfileCommand command, std::ostream& out, std::ostream& err) {
    switch (command) {
    case ProfileCommand::Show:
        return show(out);
    case ProfileCommand::Reset:
        return reset(out, err);
    }
    err << "mokado: unknown profile command\n";
    return 2;
}

} // namespace runner
