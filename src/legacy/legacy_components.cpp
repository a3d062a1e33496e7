#include "legacy/legacy_components.h"

#include "engine/core/component_registry.h"
#include "legacy/clam_rotation.h"
#include "legacy/game.h"
#include "legacy/stickman.h"

namespace Vostrel {

void registerLegacyComponents(engine::ComponentRegistry& registry) {
    // Qualified names: the boxing game and the template have drivers called Game too.
    registry.add<Game>("Vostrel.Game");
    registry.add<Stickman>("Vostrel.Stickman");
    registry.add<ClamRotation>("ClamRotation");
}

} // namespace Vostrel
