// Base of every screen's component: the hooks the screen manager drives when it shows and hides it.
#pragma once

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

/// A concrete panel implements all four hooks; `performAction` compares the pressed object's name with
/// its own buttons' names exactly and ignores the rest; `init` must be safe to run twice in a row (the
/// first showing runs it at once and again on the panel's first frame).
///
/// Scene buttons bind their clicks to the message "onclickEvent": without an argument it is
/// onclickEvent(), with a bool onclickEvent(bool), with an object onclickEvent(go).
class ZYNPanel : public engine::Component {
public:
    ZYNPanel();

    /// Activates the panel's object, then runs init().
    void visible();
    /// Runs destroy(), then deactivates the panel's object.
    void invisible();

    /// Hands a pressed object to the panel: plays the click sound when `sfx` (through the audio
    /// singleton, which stays silent while sound is off), then performAction(go).
    void onclickEvent(engine::GameObject* go, bool sfx);
    void onclickEvent(engine::GameObject* go) { onclickEvent(go, true); }
    /// The same with the object the UI's event system holds as selected: the button just pressed.
    void onclickEvent(bool sfx);
    void onclickEvent() { onclickEvent(true); }

protected:
    virtual void ZYNUPdate() = 0;
    virtual void performAction(engine::GameObject* go) = 0;
    virtual void init() = 0;
    virtual void destroy() = 0;

    void start() override { init(); }
    void update() override;
};
