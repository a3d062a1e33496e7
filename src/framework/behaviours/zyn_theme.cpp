/*
 * Takes a theme name by direct call or by message and sets each listed object's active state by
 * comparing its name with that one.
 */
#include "framework/behaviours/zyn_theme.h"

#include "engine/core/debug.h"
#include "engine/core/runtime.h"

#include <string>
#include <variant>

ZYNTheme::ZYNTheme() {
    registerMessage("changeTheme", [this](const engine::MessageArg& arg) {
        // An argument of another type only logs a warning, so the current theme stays shown.
        if (const std::string* name = std::get_if<std::string>(&arg))
            changeTheme(*name);
        else
            runtime().log(engine::LogLevel::Warning,
                          "ZYNTheme on \"" + gameObject()->path() + "\": changeTheme needs a theme name");
    });
}

void ZYNTheme::describe(engine::ComponentTypeBuilder<ZYNTheme>& t) {
    t.field("themes", &ZYNTheme::themes);
}

void ZYNTheme::changeTheme(std::string_view th) {
    for (const engine::Handle<engine::GameObject>& theme : themes)
        if (engine::GameObject* go = theme.get()) go->setActive(go->name() == th);
}
