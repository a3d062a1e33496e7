/*
 * Registers nothing; the cast only marks the parameter as used.
 */
#include "ads/ads_components.h"

#include "engine/core/component_registry.h"

void registerAdsComponents(engine::ComponentRegistry& registry) { (void)registry; }
