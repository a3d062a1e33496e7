// The tag strings that mark the fighters' colliders and the arena's ground.
#pragma once

namespace MOKADO {

struct Tags {
    static constexpr const char* GROUND_TG = "GROUND_TG";
    static constexpr const char* HEAD_TG = "HEAD_TG";
    static constexpr const char* GLOVE_TG = "GLOVE_TG";
    static constexpr const char* KNEE_TG = "KNEE_TG";
    static constexpr const char* FOOT_TG = "FOOT_TG";
    static constexpr const char* BODY_TG = "BODY_TG";
    static constexpr const char* HANG_TG = "HANG_TG";
    static constexpr const char* LEG_TG = "LEG_TG";
};

} // namespace MOKADO
