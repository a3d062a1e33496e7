/*
 * Turns the profile into the list of values that the framework stores and back again, and owns the
 * one live copy. profileKind() names the members and points at makeProfile(), which reads them by
 * position, so its list, makeProfile() and gameValues() must keep the same order. getProfile()
 * fills the static profile once; save() and RESET_GAME() then work on that copy.
 */
#include "game/match/profile.h"

#include "framework/core/zyn_log.h"

#include <algorithm>
#include <cstdint>
#include <variant>

static_assert(sizeof(int) == sizeof(std::int32_t), "profile integers are stored as Int32");

namespace MOKADO {

namespace {

std::unique_ptr<ZYNProfile> makeProfile(std::span<const engine::nrbf::Value> values) {
    auto pro = std::make_unique<Profile>();
    pro->botIndex = std::get<std::int32_t>(values[0]);
    pro->stageIdx = std::get<std::int32_t>(values[1]);
    if (const auto* name = std::get_if<std::string>(&values[2])) {
        pro->yourPlayer = *name;
    } else {
        // The member starts as "P1", so a stored null has to clear it or it would come back as
        // that name.
        pro->yourPlayer.reset();
    }
    return pro;
}

} // namespace

const ZYNProfileKind& Profile::profileKind() {
    using engine::nrbf::MemberType;
    static const ZYNProfileKind kind{
        "MOKADO.Profile",
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
        {{"botIndex", MemberType::Int32},
         {"stageIdx", MemberType::Int32},
         {"yourPlayer", MemberType::String}},
        &makeProfile,
    };
    return kind;
}

std::vector<engine::nrbf::Value> Profile::gameValues() const {
    engine::nrbf::Value player = std::monostate{};
    if (yourPlayer) player = *yourPlayer;
    return {std::int32_t{botIndex}, std::int32_t{stageIdx}, std::move(player)};
}

std::vector<engine::nrbf::Value> Profile::gameValuesOver(const ZYNProfile& stored) const {
    const auto* onDisk = dynamic_cast<const Profile*>(&stored);
    if (!onDisk) return gameValues();
    // Merging into a copy leaves the live profile alone: with botIndex 2 here and 5 stored, 5 is
    // written and 2 stays in memory.
    Profile kept = *this;
    kept.keepProgressOf(*onDisk);
    return kept.gameValues();
}

void Profile::keepProgressOf(const Profile& other) {
    botIndex = std::max(botIndex, other.botIndex);
}

Profile& Profile::getProfile() {
    if (profile) return *profile;
    std::unique_ptr<ZYNProfile> loaded = loadForPlay(storedKinds());
    if (auto* mine = dynamic_cast<Profile*>(loaded.get())) {
        // Ownership passes to the static pointer; without the release both pointers would delete
        // the object.
        loaded.release();
        profile.reset(mine);
        return *profile;
    }
    // loadForPlay has kept a damaged file aside, or holds one it could not read or keep: then this
    // save leaves it alone and the run goes on from memory.
    profile = std::make_unique<Profile>();
    // save() writes through the static pointer, so that has to be set first.
    profile->save();
    return *profile;
}

void Profile::save() const {
    if (profile) {
        persist(*profile);
    } else {
        ZYNLog::log("MOKADO::Profile: nothing saved, no profile has been loaded yet");
    }
}

std::string Profile::RESET_GAME() {
    // A reset is asked for: it replaces even a file this run has so far left alone.
    releaseHeldFile(profileKind());
    if (profile) {
        *profile = Profile();
    } else {
        profile = std::make_unique<Profile>();
    }
    return persistChecked(*profile, SaveMode::Replace);
}

std::span<const ZYNProfileKind> Profile::storedKinds() {
    return {&profileKind(), 1};
}

} // namespace MOKADO
