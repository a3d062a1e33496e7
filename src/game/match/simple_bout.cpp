/*
 * Runs repeated bouts between two fighters copied from scene originals. startBout replaces the
 * pair, hands the new fighters to the player and AI controls and resets the bookkeeping. update
 * then refreshes the health displays and watches for a dead fighter. The first frame with one
 * announces the result, and later frames count time until startBout runs again. finishedFor_ tells
 * these phases apart.
 */
#include "game/match/simple_bout.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/controls/ai_control.h"
#include "game/controls/player_control.h"
#include "game/fighter/player.h"
#include "game/match/game.h"

#include <algorithm>

namespace MOKADO {

namespace {

// `shown` is the caller's record of the last health drawn, updated here even when label and bar
// are missing. A missing fighter counts as 0 health with an empty name.
void showHealth(const Player* p, engine::Text* label, engine::Image* bar, int& shown) {
    const int hp = p ? p->hp : 0;
    if (hp == shown) return;
    shown = hp;
    if (label)
        label->setText((p ? p->gameObject()->name() : std::string()) + "  " +
                       std::to_string(std::max(hp, 0)));
    // The cast avoids integer division, which would give 0 for anything below full health. The
    // clamp covers health below zero or above the maximum.
    if (bar)
        bar->fillAmount = std::clamp(static_cast<float>(hp) / static_cast<float>(Player::MAX_HP), 0.0f, 1.0f);
}

} // namespace

void SimpleBout::describe(engine::ComponentTypeBuilder<SimpleBout>& t) {
    t.field("leftFighter", &SimpleBout::leftFighter)
        .field("rightFighter", &SimpleBout::rightFighter)
        .field("playerControl", &SimpleBout::playerControl)
        .field("ai", &SimpleBout::ai)
        .field("leftLabel", &SimpleBout::leftLabel)
        .field("rightLabel", &SimpleBout::rightLabel)
        .field("leftBar", &SimpleBout::leftBar)
        .field("rightBar", &SimpleBout::rightBar)
        .field("resultLabel", &SimpleBout::resultLabel)
        .field("koState", &SimpleBout::koState)
        .field("restartDelay", &SimpleBout::restartDelay);
}

void SimpleBout::start() {
    startBout();
}

Player* SimpleBout::spawn(const engine::GameObject* original) {
    if (!original) return nullptr;
    engine::GameObject* go = runtime().instantiate(*original);
    // The copy takes the original's name because the health label and the result line show it, and
    // knockOut compares it with "You".
    go->setName(original->name());
    // The originals are kept inactive in the scene, so the copy has to be switched on.
    go->setActive(true);
    return go->getComponent<Player>();
}

void SimpleBout::startBout() {
    // Switched off at once: destroyed, they would still collide with the new pair until the frame ends.
    for (Player* p : {left_.get(), right_.get()})
        if (p) {
            p->gameObject()->setActive(false);
            runtime().destroy(p->gameObject());
        }
    Player* l = spawn(leftFighter.get());
    Player* r = spawn(rightFighter.get());
    left_ = l;
    right_ = r;
    // Forces both displays to be redrawn for the new pair, even if their health equals the last
    // value shown.
    leftShown_ = rightShown_ = -1;
    // The controls must be pointed at the new pair in every bout, as the fighters they held are
    // being destroyed. A null fighter is passed on when an original is not set.
    if (PlayerControl* c = playerControl.get()) c->player = l;
    if (AIControl* a = ai.get()) {
        a->bot = r;
        a->enemy = l;
    }
    if (Game* game = Game::inst.get()) game->g_state = GS_INGAME;
    if (engine::Text* t = resultLabel.get()) t->gameObject()->setActive(false);
    finishedFor_ = -1.0f;
}

void SimpleBout::knockOut(Player& loser, const Player* winner) {
    if (engine::Animator* a = loser.animator.get(); a && !koState.empty()) a->play(koState);
    if (engine::Text* t = resultLabel.get()) {
        // The player's fighter is called "You", which takes the plural verb.
        const std::string name = winner ? winner->gameObject()->name() : std::string("Nobody");
        t->setText("K.O.!  " + name + (name == "You" ? " win" : " wins"));
        t->gameObject()->setActive(true);
    }
}

void SimpleBout::update() {
    Player* l = left_.get();
    Player* r = right_.get();
    showHealth(l, leftLabel.get(), leftBar.get(), leftShown_);
    showHealth(r, rightLabel.get(), rightBar.get(), rightShown_);
    const bool leftDown = l && l->p_state == P_DEAD;
    const bool rightDown = r && r->p_state == P_DEAD;
    if (!leftDown && !rightDown) return;
    // A negative value means the K.O. has not been handled yet. Setting it to 0 makes knockOut run
    // once per bout, and timing starts with the next frame. If both fighters are down, the left
    // one is treated as the loser.
    if (finishedFor_ < 0.0f) {
        finishedFor_ = 0.0f;
        knockOut(leftDown ? *l : *r, leftDown ? r : l);
        return;
    }
    finishedFor_ += runtime().deltaTime();
    // With a delay of 4 and frames of 0.5 seconds, the eighth frame after the K.O. restarts. This
    // stays the last step because `l` and `r` refer to the old pair afterwards.
    if (restartDelay > 0.0f && finishedFor_ >= restartDelay) startBout();
}

} // namespace MOKADO
