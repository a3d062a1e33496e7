// Shows a key's name on screen only while the keyboard or a gamepad is what the player last used.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"

namespace engine {

/// On an object that names keys ("Enter: play", the letter under a pad): its graphic draws only while
/// the last input was the keyboard or a gamepad. On a touch screen a key's name means nothing; the
/// first key pressed brings the hints back, the next finger hides them again. With `forFingers`, the
/// other way round: the line a touch screen shows in place of the keys' ("Swipe or drag to choose").
class KeyHint : public Component {
public:
    static void describe(ComponentTypeBuilder<KeyHint>& t);

    bool forFingers = false;

protected:
    // Both: a hint shown mid-frame (its screen opened by a click) is right before its first drawing.
    void start() override;
    void update() override;

private:
    void follow();
};

} // namespace engine
