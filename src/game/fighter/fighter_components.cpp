/*
 * Adds the balancer, limb motor and sandbox switch types to a registry under the names that scene
 * data uses for them.
 */
#include "game/fighter/fighter_components.h"

#include "engine/core/component_registry.h"
#include "game/fighter/balance_switch.h"
#include "game/fighter/balancer.h"
#include "game/fighter/limb_motor.h"

namespace MOKADO {

void registerFighterComponents(engine::ComponentRegistry& registry) {
    registry.add<Balancer>("Balancer");
    registry.add<LimbMotor>("LimbMotor");
    registry.add<BalanceSwitch>("BalanceSwitch");
}

} // namespace MOKADO
