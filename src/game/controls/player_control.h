// The control surface of a simple fighter: the on-screen buttons call it, it passes the command on.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"

namespace MOKADO {

class Player;

/// Answers "onMoveEvent" and "onActionEvent" with a DPad value as a whole number and hands them to the
/// fighter last given to `player`. The buttons stay bound to this object while the fighters behind it
/// are replaced; a command while there is no fighter goes nowhere.
class PlayerControl : public engine::Component {
public:
    PlayerControl();
    static void describe(engine::ComponentTypeBuilder<PlayerControl>& t);

    engine::Handle<Player> player;
};

} // namespace MOKADO
