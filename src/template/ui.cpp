/*
 * Connects the two store messages to the store pages and gives the template one free function for
 * changing screens, which goes through the handle that awake() fills.
 */
#include "template/ui.h"

#include "ads/store_links.h"
#include "engine/core/debug.h"
#include "engine/core/runtime.h"
#include "framework/core/zyn_singleton.h"

namespace TEMPLATE {

UI::UI() {
    registerMessage("rateGame", [this](const engine::MessageArg&) { rateGame(); });
    registerMessage("moreGame", [this](const engine::MessageArg&) { moreGame(); });
}

void UI::awake() {
    registerSingleton(inst, this);
}

void UI::rateGame() {
    openGameStorePage(runtime());
}

void UI::moreGame() {
    openDeveloperStorePage(runtime());
}

void changeScreen(const engine::Component& from, const std::string& screenName) {
    if (UI* ui = UI::inst.get()) {
        ui->changeScreen(screenName);
    } else {
        // The caller is passed in for this branch: with no UI at hand, its runtime is the way to
        // the log.
        from.runtime().log(engine::LogLevel::Warning,
                           "TEMPLATE: no screen manager to show \"" + screenName + "\"");
    }
}

} // namespace TEMPLATE
