// Tracks where the current touch began and where it is now, in world coordinates.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/vector.h"

/// Each frame once the scene has loaded (ZYNGame's gate) and while a finger is down, reads the first
/// touch through the main camera. A touch that begins while one is tracked keeps the old start point;
/// a cancelled touch does not end the tracking, only a later ended one does.
class ZYNTouch : public engine::Component {
public:
    static void describe(engine::ComponentTypeBuilder<ZYNTouch>& t);

    bool isTouched = false;
    engine::Vector3 touch_0{};
    engine::Vector3 touch_1{};

protected:
    void update() override;

private:
    bool warnedNoCamera_ = false;
};
