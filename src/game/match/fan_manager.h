// The crowd's conductor: waves on every hit and every few seconds, new looks at each bout.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "framework/core/zyn_count.h"

/// A singleton by creation that survives scene loads. It finds the fans by their tag each time, so
/// fans of a newly loaded scene follow it too.
class FanManager : public engine::Component {
public:
    static inline engine::Handle<FanManager> inst;

    /// Sends "Wave" to every active fan.
    void triggerWave();
    /// Sends "RandColor" and then "RandAvatar" to every active fan.
    void randColor();

    /// The automatic wave's countdown: 3 s at first, then a whole 2 to 5 s drawn after each wave. A
    /// wave triggered by a hit leaves it alone.
    const ZYNCount& autoWave() const { return randDelayAutoWave; }

protected:
    void awake() override;
    void update() override;

private:
    ZYNCount randDelayAutoWave{3.0f};
};
