// One arena: the background colour the camera takes while it is shown.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/component_registry.h"

namespace MOKADO {

/// Answers "renderColor" (sent by World when it shows this arena), and does the same on its own first
/// frame: the camera of the object "Main Camera" takes `camColor` as its background.
class Stage : public engine::Component {
public:
    Stage();
    static void describe(engine::ComponentTypeBuilder<Stage>& t);

    engine::Color camColor = engine::Color::black();

protected:
    void start() override;

private:
    void renderColor();
};

} // namespace MOKADO
