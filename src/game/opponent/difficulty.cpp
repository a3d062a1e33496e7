/*
 * Converts difficulty levels to and from their names and applies a level's factors to an
 * opponent's health and strike damage. A level is used directly as an index into the name table,
 * so the table and the enum must keep the same order and length.
 */
#include "game/opponent/difficulty.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace MOKADO {

namespace {

constexpr std::array<std::string_view, 3> LevelNames{"easy", "normal", "hard"};

std::int32_t scaledStrike(std::int32_t damage, float factor) {
    // A strike without damage stays as it is; the lower bound below would otherwise raise it to 1.
    if (damage <= 0) return damage;
    const double scaled = std::round(static_cast<double>(damage) * factor);
    // Clamped before the cast, since converting an out-of-range double to an integer is undefined.
    // Damage 1 at 0.6 gives 0.6, which rounds to 1.
    return static_cast<std::int32_t>(std::clamp(scaled, 1.0, 2147483647.0));
}

} // namespace

std::string_view difficultyName(Difficulty d) {
    return LevelNames[static_cast<std::size_t>(d)];
}

std::optional<Difficulty> difficultyFromName(std::string_view name) {
    for (std::size_t i = 0; i < LevelNames.size(); ++i)
        if (LevelNames[i] == name) return static_cast<Difficulty>(i);
    return std::nullopt;
}

std::string difficultyNames() {
    std::string all;
    for (std::string_view n : LevelNames)
        all += (all.empty() ? "" : ", ") + std::string(n);
    return all;
}

Difficulty nextDifficulty(Difficulty d) {
    // Hard is 2, and (2 + 1) % 3 is 0, Easy.
    return static_cast<Difficulty>((static_cast<int>(d) + 1) % static_cast<int>(LevelNames.size()));
}

DifficultyScale difficultyScale(Difficulty d) {
    switch (d) {
    case Difficulty::Easy:
        return {1.6f, 0.6f, 1.0f};
    case Difficulty::Hard:
        return {0.6f, 1.5f, 1.4f};
    case Difficulty::Normal:
        break;
    }
    return {};
}

int scaledHp(int hp, const DifficultyScale& scale) {
    const double scaled = std::round(static_cast<double>(hp) * scale.hp);
    return static_cast<int>(std::clamp(scaled, 1.0, 2147483647.0));
}

Damp scaledDamp(const Damp& damp, const DifficultyScale& scale) {
    return {scaledStrike(damp.head, scale.damage), scaledStrike(damp.kick, scale.damage),
            scaledStrike(damp.knee, scale.damage), scaledStrike(damp.punch, scale.damage)};
}

} // namespace MOKADO
