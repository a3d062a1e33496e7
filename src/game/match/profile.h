// The game's saved profile: progress through the opponents and stages, and the player's name.
#pragma once

#include "framework/core/zyn_profile.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace MOKADO {

/// Stored as class "MOKADO.Profile" with members botIndex, stageIdx, yourPlayer before the
/// framework's. Values are kept as read: botIndex is not checked against the opponent catalogue here
/// and may even be negative; whoever picks the opponent clamps it. Progress only goes forward on disk:
/// a save keeps the file's botIndex when it is the larger, so neither a run that clamped its copy to a
/// shorter catalogue nor a second instance that loaded before the first won can take it back.
class Profile : public ZYNProfile {
public:
    int botIndex = 0;
    int stageIdx = 0;
    std::optional<std::string> yourPlayer = "P1";

    /// The live profile of the run; empty until getProfile() first runs.
    static inline std::unique_ptr<Profile> profile;

    /// The cached profile; on first use the one in the file, else a new player's profile that is
    /// saved at once unless the file must be left alone (see ZYNProfile::loadForPlay()).
    static Profile& getProfile();
    /// Saves the cached profile, whichever object it is called on; without one it saves nothing.
    void save() const;
    /// Resets the cached profile to a new player's in place (references to it stay valid) and saves
    /// it as it is (progress in the file included), even over a file that getProfile() left alone. Returns
    /// the save's error text, empty when the file now holds the fresh profile.
    static std::string RESET_GAME();

    static const ZYNProfileKind& profileKind();
    /// What this game reads from the profile file: its own class only.
    static std::span<const ZYNProfileKind> storedKinds();
    const ZYNProfileKind& kind() const override { return profileKind(); }
    std::vector<engine::nrbf::Value> gameValues() const override;
    /// gameValues() with the progress of both kept (keepProgressOf()).
    std::vector<engine::nrbf::Value> gameValuesOver(const ZYNProfile& stored) const override;
    /// Progress only goes forward: of this copy's botIndex and `other`'s, the larger stays.
    void keepProgressOf(const Profile& other);

    bool operator==(const Profile&) const = default;
};

} // namespace MOKADO
