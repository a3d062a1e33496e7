// Draws a two-point line from its object to its child "Head", like a stretched neck or a tether.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/line_renderer.h"

/// Finds its own LineRenderer and the child "Head" at start. Without either it says so once and draws
/// nothing, as it does once the head is destroyed.
class ZYNPackman : public engine::Component {
public:
    engine::Handle<engine::LineRenderer> render;
    engine::Handle<engine::GameObject> head;

protected:
    void start() override;
    void update() override;
};
