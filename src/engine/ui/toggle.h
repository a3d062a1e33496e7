// An on/off widget: a click flips it, a graphic shows while it is on, onValueChanged reports the change.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

/// Bindings of onValueChanged receive the new state as their argument unless they bind one of their own.
class Toggle : public Selectable, public PointerClickHandler {
public:
    static void describe(ComponentTypeBuilder<Toggle>& t);
    template <class T>
    static void describeCommon(ComponentTypeBuilder<T>& t) {
        Selectable::describeCommon(t);
        t.field("isOn", &Toggle::isOn_)
            .field("graphic", &Toggle::graphic)
            .field("onValueChanged", &Toggle::onValueChanged);
    }

    /// The object shown only while the toggle is on (a checkmark).
    Handle<GameObject> graphic;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Changes the state and, when it changed, raises onValueChanged.
    void setIsOn(bool on);
    /// Changes the state quietly (restoring saved settings).
    void setIsOnWithoutNotify(bool on);

    void onPointerClick(PointerEventData& eventData) override;

protected:
    void awake() override;

private:
    void showGraphic() const;

    bool isOn_ = true;
};

} // namespace engine
