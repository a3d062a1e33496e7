// One opponent of the catalogue: its lines, health, strike damages, AI weights, phases and skin.
#pragma once

#include "game/fighter/damp.h"

#include <cstdint>
#include <string>

namespace MOKADO {

/// Weights of the AI's choices. They are weights, not shares of 100: a choice draws below the sum of
/// the weights it involves.
struct Action {
    std::int32_t idlePercent = 0;
    std::int32_t kickPercent = 0;
    std::int32_t kneePercent = 0;
    std::int32_t movePercent = 0;
    std::int32_t punchPercent = 0;
};

/// One phase of the AI. `count` and `rand` are the AI's running state: they live in the shared record,
/// so a phase carries over from round to round and match to match against the same opponent.
struct Stratigy {
    std::int32_t count = 0;   // decisions taken since the phase was drawn
    std::int32_t max = 0;     // exclusive upper bound of the drawn length
    std::int32_t min = 0;     // inclusive lower bound of the drawn length
    std::int32_t percent = 0; // weight of this phase when the next one is drawn
    std::int32_t rand = 0;    // drawn length in decisions; 0 while the phase is not running
    std::string type;         // a label for people reading the catalogue
};

struct EnemyModel {
    std::string introMessage = "Hey Kid, You can beat me ! That's impossible";
    std::string failureMessage = "I am Wrong, You are stronger!";
    std::string winMessage = "kakak";
    Action action;
    Damp damp;
    Stratigy defense; // retreating
    std::int32_t hp = 0;
    std::string id;
    std::string name;
    Stratigy tank;     // attacking
    float tick = 0.0f; // seconds between two decisions
    std::int32_t colorIdx = 0;
    std::int32_t avatarIdx = 0;
    std::int32_t weaponIdx = 0;
    std::int32_t materialIdx = 0;

    /// What the carousel shows as the opponent's power.
    int power() const { return damp.knee + damp.punch + damp.kick; }
};

} // namespace MOKADO
