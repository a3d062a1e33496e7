/*
 * Registers one handler per command name, which forwards the message under that same name,
 * argument untouched, to whichever fighter the handle holds at that moment.
 */
#include "game/controls/player_control.h"

#include "engine/core/message.h"
#include "game/fighter/player.h"

#include <string>

namespace MOKADO {

PlayerControl::PlayerControl() {
    for (const char* name : {"onMoveEvent", "onActionEvent"})
        registerMessage(name, [this, message = std::string(name)](const engine::MessageArg& arg) {
            if (Player* p = player.get()) p->receiveMessage(message, arg);
        });
}

void PlayerControl::describe(engine::ComponentTypeBuilder<PlayerControl>& t) {
    t.field("player", &PlayerControl::player);
}

} // namespace MOKADO
