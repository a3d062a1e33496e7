// The fighter's tuning asset: strike and hop forces and the four skin indexes.
#pragma once

#include "engine/assets/data_asset.h"
#include "engine/core/vector.h"

#include <string_view>

namespace MOKADO {

/// Read from data/NAME.json. Fighters whose templates name the same asset share one object, so the
/// skin indexes written by one are worn by the other: the player's and the opponent's templates name
/// different assets.
class HeroConfig : public engine::DataAsset {
public:
    static constexpr std::string_view TypeName = "HeroConfig";
    static void describe(engine::DataAssetBuilder<HeroConfig>& t);

    float kickPower = 4000;
    float punchPower = 2000;
    float kneePower = 2000;
    float upValue = 4000;
    float acrobaticDelayT = 0.3f;
    engine::Vector2 jumpLKnee{0, 5000};
    engine::Vector2 jumpRKnee{0, 5000};
    float jumpBodyPower = 4500;
    float jumpHeadPower = 3000;
    int colorIdx = 0;
    int avatarIdx = 0;
    int weaponIdx = 0;
    int materialIdx = 0;
    /// Not read from the file: the player's look has been drawn (or chosen in the skin picker) this
    /// run, and later fighters made from this config wear it instead of drawing again.
    bool skinSettled = false;
};

} // namespace MOKADO
