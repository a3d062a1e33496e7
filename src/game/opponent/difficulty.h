// The three difficulty levels and how each scales an opponent of the catalogue.
#pragma once

#include "game/fighter/damp.h"

#include <optional>
#include <string>
#include <string_view>

namespace MOKADO {

/// How hard the opponents fight. Normal is the catalogue as written.
enum class Difficulty { Easy, Normal, Hard };

/// "easy", "normal", "hard".
std::string_view difficultyName(Difficulty d);
/// The level named exactly as difficultyName() writes it; empty for anything else.
std::optional<Difficulty> difficultyFromName(std::string_view name);
/// "easy, normal, hard", for messages.
std::string difficultyNames();
/// The level after `d` on the menu's switch, Hard going round to Easy.
Difficulty nextDifficulty(Difficulty d);

/// Factors on an opponent's record: `tick` (seconds between its decisions), the damage its strikes
/// deal and its starting health. Normal is 1, 1, 1. The factors were picked by measuring the
/// autopilot against the catalogue (README, "Difficulty").
struct DifficultyScale {
    float tick = 1.0f;
    float damage = 1.0f;
    float hp = 1.0f;
};
DifficultyScale difficultyScale(Difficulty d);

/// `hp` times the factor, rounded, at least 1.
int scaledHp(int hp, const DifficultyScale& scale);
/// Each strike's damage times the factor, rounded; a strike that dealt damage still deals at least 1.
Damp scaledDamp(const Damp& damp, const DifficultyScale& scale);

} // namespace MOKADO
