// Shows the theme objects named after the chosen theme and hides the others.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <string_view>
#include <vector>

/// Starting changes nothing: each theme object keeps the active state the scene gives it.
///
/// Answers the message "changeTheme" (the theme's name).
class ZYNTheme : public engine::Component {
public:
    ZYNTheme();
    static void describe(engine::ComponentTypeBuilder<ZYNTheme>& t);

    std::vector<engine::Handle<engine::GameObject>> themes;

    /// Activates exactly the theme objects whose name equals `th` (case-sensitive), so an unknown name
    /// hides them all and objects sharing the name show together. Destroyed entries are passed over.
    void changeTheme(std::string_view th);
};
