// Watches the bouts of a scene and writes one JSON line for each: who won, how long, strikes, health.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
}

namespace MOKADO {

class Bout;
class Hero;

/// A bout starts when the game's fighters change and ends when one of them is DEAD, or after
/// `boutLimit` seconds (0: no limit), when it is reported as won by "none" and the scene's Bout starts
/// the next. Each line goes to `write`:
/// {"opponent":"ID","winner":"player","seconds":41.3,"strikes":{"player":9,"opponent":4},"hp":{"player":37,"opponent":0},
///  "hidden_s":0.4}
/// `hidden_s` is the time in which a fighter's head or trunk (its centre) was out of the picture or
/// under a HUD button or health bar (an active object with a Button, or named "LeftBar" or
/// "RightBar"), as drawn: the check follows the camera's move of the frame.
class BoutReport : public engine::Component {
public:
    static void describe(engine::ComponentTypeBuilder<BoutReport>&) {}

    std::function<void(const std::string& line)> write;
    float boutLimit = 0.0f;
    engine::Handle<Bout> bout; // restarted after a bout that ran out of time

    int reported() const { return reported_; }
    /// Reports the bout in progress, if any, as not won (the run is ending).
    void finish();

protected:
    void update() override;
    void lateUpdate() override;

private:
    void report(const char* winner);
    void findCovers();
    bool hidden(const Hero& fighter) const;

    engine::Handle<Hero> player_;
    engine::Handle<Hero> opponent_;
    bool running_ = false;
    float seconds_ = 0.0f;
    float hiddenSeconds_ = 0.0f;
    int reported_ = 0;
    std::vector<engine::Handle<engine::RectTransform>> covers_; // found once a bout: the HUD is fixed
    bool coversFound_ = false;
};

} // namespace MOKADO
