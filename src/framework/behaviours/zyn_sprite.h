// Gives its sprite a random opaque colour at start.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"

/// Finds its own SpriteRenderer at start; without one it says so and does nothing.
class ZYNSprite : public engine::Component {
public:
    engine::Handle<engine::SpriteRenderer> render;

protected:
    void start() override;
};
