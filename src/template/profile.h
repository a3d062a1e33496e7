// The template game's saved settings: the framework's three switches, in a folder of its own.
#pragma once

#include "framework/core/zyn_profile.h"

#include <memory>
#include <span>

namespace TEMPLATE {

/// Stored as class "TEMPLATE.Profile" with only the framework's members, in the subfolder "template" of
/// the data folder under the usual file name, so the template never reads or overwrites the boxing
/// game's progress. Unlike the boxing game's, the cache lives only until the next save.
class Profile : public ZYNProfile {
public:
    static constexpr const char* Folder = "template";

    /// The cached profile; empty after each save, so the next getProfile() reads the file again.
    static inline std::shared_ptr<Profile> profile;

    /// The cached profile, else the template profile in the file, else a fresh default profile, which
    /// is saved at once and answered (the save empties the cache, the caller keeps the object).
    static std::shared_ptr<Profile> getProfile();
    /// Persists the cached profile, or this one when nothing is cached (a profile kept by its caller
    /// across a save is still saved), then clears the cache, unless the file is held (see
    /// ZYNProfile::loadForPlay()): then nothing is written and the cache is the one copy kept.
    void save() const;
    /// Caches a fresh default profile and saves it, which clears the cache again.
    static void RESET_GAME();

    static const ZYNProfileKind& profileKind();
    static std::span<const ZYNProfileKind> storedKinds();
    const ZYNProfileKind& kind() const override { return profileKind(); }
    std::vector<engine::nrbf::Value> gameValues() const override { return {}; }

    bool operator==(const Profile&) const = default;
};

} // namespace TEMPLATE
