// The saved profile's class layout, as the NRBF fuzz target and its seed corpus both need it.
#pragma once

#include "engine/serialization/nrbf_class_record.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline constexpr std::string_view kProfileClass = "MOKADO.Profile";
inline constexpr std::string_view kProfileLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::int32_t kProfileVersion = 1;

inline std::vector<engine::nrbf::Member> profileMembers() {
    using engine::nrbf::MemberType;
    return {{"botIndex", MemberType::Int32},    {"stageIdx", MemberType::Int32},
            {"yourPlayer", MemberType::String}, {"musicOn", MemberType::Boolean},
            {"rated", MemberType::Boolean},     {"soundOn", MemberType::Boolean}};
}

/// A new player's profile: values in the order of profileMembers().
inline engine::nrbf::ClassRecord defaultProfile() {
    return {std::string(kProfileClass),
            std::string(kProfileLibrary),
            profileMembers(),
            {std::int32_t{0}, std::int32_t{0}, std::string("P1"), true, false, true}};
}

} // namespace fuzz
