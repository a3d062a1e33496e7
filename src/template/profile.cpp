#include "template/profile.h"

namespace TEMPLATE {

namespace {

std::unique_ptr<ZYNProfile> makeProfile(std::span<const engine::nrbf::Value>) {
    return std::make_unique<Profile>();
}

} // namespace

const ZYNProfileKind& Profile::profileKind() {
    static const ZYNProfileKind kind{
        "TEMPLATE.Profile",
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
        {},
        &makeProfile,
        Folder,
    };
    return kind;
}

std::span<const ZYNProfileKind> Profile::storedKinds() {
    return {&profileKind(), 1};
}

std::shared_ptr<Profile> Profile::getProfile() {
    if (profile) return profile;
    std::unique_ptr<ZYNProfile> loaded = loadForPlay(storedKinds());
    if (auto* mine = dynamic_cast<Profile*>(loaded.get())) {
        loaded.release();
        profile.reset(mine);
        return profile;
    }
    // A damaged file has been kept aside; one that must be left alone makes the save below keep
    // the fresh profile cached instead.
    std::shared_ptr<Profile> fresh = std::make_shared<Profile>();
    profile = fresh;
    fresh->save();
    return fresh;
}

void Profile::save() const {
    // Hold the cached object while it is written: clearing the cache may release it.
    const std::shared_ptr<Profile> cached = profile;
    persist(cached ? *cached : *this);
    // While the file is left alone the cache is the only copy of the settings, so it stays.
    if (!savesHeld(profileKind())) profile.reset();
}

void Profile::RESET_GAME() {
    releaseHeldFile(profileKind());
    profile = std::make_shared<Profile>();
    profile->save();
}

} // namespace TEMPLATE
