/*
 * Merges the profile file another tab stored into the live profile object in place, then writes
 * the result back if the file does not already match it.
 */
#include "stored_profile.h"

#include "game/match/profile.h"

#include <exception>
#include <filesystem>
#include <iostream>

namespace web {

void takeStoredProfile(const std::string& path, bool changedHere) {
    MOKADO::Profile* live = MOKADO::Profile::profile.get();
    // Not read yet: the game reads the file, as now stored, when it first needs it.
    if (!live) return;
    const ZYNProfileKind& kind = MOKADO::Profile::profileKind();
    try {
        if (std::filesystem::path(path) != ZYNProfile::profilePath(kind)) return;
    } catch (const std::exception&) {
        return;
    }
    const ZYNProfileLoad loaded = ZYNProfile::loadChecked(MOKADO::Profile::storedKinds());
    const auto* stored = dynamic_cast<const MOKADO::Profile*>(loaded.profile.get());
    // Null both when loading failed and when the loaded profile is of another type; the message
    // tells them apart.
    if (!stored) {
        std::cerr << "mokado: the profile another tab stored cannot be read ("
                  << (loaded.profile ? "another game's" : loaded.error) << "); this tab's is saved instead\n";
        if (ZYNProfile::keepUnreadableFile(kind)) live->save();
        return;
    }
    // Copied first because the next line may overwrite the progress that the merge still needs.
    const MOKADO::Profile mine = *live;
    if (!changedHere) *live = *stored;
    // With no change here, opponent 5 live and 3 stored, the stored settings come in with 3, this
    // raises it to 5, and the difference triggers the save.
    live->keepProgressOf(changedHere ? *stored : mine);
    if (!(*live == *stored)) live->save();
}

} // namespace web
