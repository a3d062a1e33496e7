// The template game's screen manager: its screens, and the two store links of its menu.
#pragma once

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "framework/core/zyn_ui.h"

namespace TEMPLATE {

class UI : public ZYNUI {
public:
    UI();
    static void describe(engine::ComponentTypeBuilder<UI>& t) { describeCommon(t); }

    static inline engine::Handle<UI> inst;

    /// Opens this game's page in the store (the package id of the settings).
    void rateGame();
    /// Opens the studio's page in the store (the developer id of the settings).
    void moreGame();

protected:
    void awake() override;
    void ZYNInit() override {}
    void ZYNUPdate() override {}
};

/// Changes the screen through UI::inst; without a screen manager the request is logged and dropped.
void changeScreen(const engine::Component& from, const std::string& screenName);

} // namespace TEMPLATE
