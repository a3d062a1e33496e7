// Base of a game's screen manager: the list of screens, the one shown, and switching by name.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

class ZYNUI : public engine::Component {
public:
    /// The fields a scene sets on any screen manager; concrete managers call this from describe().
    template <class T>
    static void describeCommon(engine::ComponentTypeBuilder<T>& t) {
        t.field("curScreen", &ZYNUI::curScreen).field("screenLst", &ZYNUI::screenLst);
    }

    engine::Handle<engine::GameObject> curScreen;
    engine::Handle<engine::GameObject> prevScreen;
    std::vector<engine::Handle<engine::GameObject>> screenLst;

    /// Hides the shown screen and shows the one named `screenName` (even when it is the same one).
    /// An unknown name throws engine::MissingComponentException and changes nothing but prevScreen.
    void changeScreen(const std::string& screenName);
    /// The last listed screen whose object is named exactly `screenName`; throws
    /// engine::MissingComponentException("No Screen name:" + screenName) when there is none.
    engine::GameObject* getScreen(const std::string& screenName) const;

protected:
    /// Called once at set-up, after the first screen is shown.
    virtual void ZYNInit() = 0;
    /// Per frame, behind the same scene-loaded gate as the panels.
    virtual void ZYNUPdate() = 0;

    void start() override;
    void update() override;
};
