/*
 * Finds the sprite renderer once at start and overwrites its colour with a random one, so a colour
 * the sprite had before is lost.
 */
#include "framework/behaviours/zyn_sprite.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "framework/core/zyn_color_util.h"

void ZYNSprite::start() {
    render = getComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* sprite = render.get())
        sprite->color = ZYNColorUtil::randColor();
    else
        runtime().log(engine::LogLevel::Warning,
                      "ZYNSprite on \"" + gameObject()->path() + "\" has no SpriteRenderer to colour");
}
