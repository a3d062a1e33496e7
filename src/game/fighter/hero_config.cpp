/*
 * Binds each tuning value to a data key spelled like its member, so a new value needs its own
 * entry in this chain to be bound. skinSettled has no key here, which keeps that per-run flag
 * apart from the described values.
 */
#include "game/fighter/hero_config.h"

namespace MOKADO {

void HeroConfig::describe(engine::DataAssetBuilder<HeroConfig>& t) {
    t.field("kickPower", &HeroConfig::kickPower)
        .field("punchPower", &HeroConfig::punchPower)
        .field("kneePower", &HeroConfig::kneePower)
        .field("upValue", &HeroConfig::upValue)
        .field("acrobaticDelayT", &HeroConfig::acrobaticDelayT)
        .field("jumpLKnee", &HeroConfig::jumpLKnee)
        .field("jumpRKnee", &HeroConfig::jumpRKnee)
        .field("jumpBodyPower", &HeroConfig::jumpBodyPower)
        .field("jumpHeadPower", &HeroConfig::jumpHeadPower)
        .field("colorIdx", &HeroConfig::colorIdx)
        .field("avatarIdx", &HeroConfig::avatarIdx)
        .field("weaponIdx", &HeroConfig::weaponIdx)
        .field("materialIdx", &HeroConfig::materialIdx);
}

} // namespace MOKADO
