/*
 * Ties each behaviour class of the framework to the string name it is registered under, so that
 * one call with a registry makes them all known to it.
 */
#include "framework/behaviours/behaviour_components.h"

#include "engine/core/component_registry.h"
#include "framework/behaviours/zyn_boom.h"
#include "framework/behaviours/zyn_camera.h"
#include "framework/behaviours/zyn_flower.h"
#include "framework/behaviours/zyn_move.h"
#include "framework/behaviours/zyn_object.h"
#include "framework/behaviours/zyn_obstacle.h"
#include "framework/behaviours/zyn_packman.h"
#include "framework/behaviours/zyn_particle.h"
#include "framework/behaviours/zyn_rotate_com.h"
#include "framework/behaviours/zyn_sprite.h"
#include "framework/behaviours/zyn_test.h"
#include "framework/behaviours/zyn_theme.h"
#include "framework/behaviours/zyn_touch.h"
#include "framework/behaviours/zyn_windmill.h"

// The class and its string are separate: renaming a class leaves the registered name as it was
// until the literal is edited too. The marker classes without data are registered like the rest,
// and a new behaviour needs both its include above and its own add call here.
void registerFrameworkBehaviourComponents(engine::ComponentRegistry& registry) {
    registry.add<ZYNFlower>("ZYNFlower");
    registry.add<ZYNMove>("ZYNMove");
    registry.add<ZYNRotateCom>("ZYNRotateCom");
    registry.add<ZYNTouch>("ZYNTouch");
    registry.add<ZYNCamera>("ZYNCamera");
    registry.add<ZYNBoom>("ZYNBoom");
    registry.add<ZYNWindmill>("ZYNWindmill");
    registry.add<ZYNObject>("ZYNObject");
    registry.add<ZYNObstacle>("ZYNObstacle");
    registry.add<ZYNPackman>("ZYNPackman");
    registry.add<ZYNParticle>("ZYNParticle");
    registry.add<ZYNSprite>("ZYNSprite");
    registry.add<ZYNTest>("ZYNTest");
    registry.add<ZYNTheme>("ZYNTheme");
}
