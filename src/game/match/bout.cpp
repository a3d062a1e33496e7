/*
 * Runs a bout as a loop: startBout replaces both fighters, binds the controls and resets the
 * display, and update shows health and watches for a death. finishedFor_ carries the phase: below
 * zero the fight is on, zero marks the frame that writes the result, and from there it counts up
 * to the restart. Pausing stops both the clock and the rest of update, and borrows the result
 * label for its own text.
 */
#include "game/match/bout.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/zyn_resources.h"
#include "game/controls/hero_simulation.h"
#include "game/fighter/hero.h"
#include "game/match/fan_manager.h"
#include "game/match/game.h"
#include "game/opponent/enemy_data.h"
#include "game/opponent/enemy_item.h"

#include <algorithm>

namespace MOKADO {

void Bout::describe(engine::ComponentTypeBuilder<Bout>& t) {
    t.field("rightTemplate", &Bout::rightTemplate)
        .field("leftTemplate", &Bout::leftTemplate)
        .field("rightPosition", &Bout::rightPosition)
        .field("leftPosition", &Bout::leftPosition)
        .field("rightControls", &Bout::rightControls)
        .field("leftControls", &Bout::leftControls)
        .field("rightLabel", &Bout::rightLabel)
        .field("leftLabel", &Bout::leftLabel)
        .field("rightBar", &Bout::rightBar)
        .field("leftBar", &Bout::leftBar)
        .field("resultLabel", &Bout::resultLabel)
        .field("restartDelay", &Bout::restartDelay)
        .field("rightName", &Bout::rightName)
        .field("leftName", &Bout::leftName);
}

Hero* Bout::right() const {
    return right_.get();
}

Hero* Bout::left() const {
    return left_.get();
}

void Bout::start() {
    startBout();
}

void Bout::startBout() {
    // Both old fighters are removed before either new one is made, so a new fighter never shares
    // the scene setup with one from the last bout.
    Game::replaceFighter(right_);
    Game::replaceFighter(left_);
    if (Game* game = Game::inst.get()) game->clearBlood();
    if (Game* game = Game::inst.get())
        if (EnemyItem* item = game->selectedEnemy.get(); item && item->enemyId.empty()) {
            // Nobody chose: the first opponent of the catalogue, as a new player's carousel shows.
            game->chooseOpponent(EnemyData::keys().front());
        }
    Hero* r = Game::replaceFighter(right_, rightTemplate, rightPosition);
    // Known before the opponent is made: it dresses in a colour apart from the player's.
    if (Game* game = Game::inst.get()) game->player = r;
    Hero* l = Game::replaceFighter(left_, leftTemplate, leftPosition);
    if (r && !rightName.empty()) r->name = rightName;
    if (l && !leftName.empty()) l->name = leftName;
    // A fresh Shown has health -1, which no new fighter starts with, so the next update writes
    // both labels even when name and health match the last bout's.
    rightShown_ = leftShown_ = Shown{};
    // The floor of 1 keeps showHealth from dividing by zero when no fighter was made.
    rightFullHp_ = std::max(1, r ? r->hp : 1);
    leftFullHp_ = std::max(1, l ? l->hp : 1);
    // Two players: nothing but a hit would end a crouch, so a hop or jump gets a crouching player up.
    const bool twoPlayers = rightControls && leftControls;
    if (HeroSimulation* c = rightControls.get()) {
        c->attackedHero(r ? r->gameObject() : nullptr);
        c->hopEndsCrouch = twoPlayers;
    }
    if (HeroSimulation* c = leftControls.get()) {
        c->attackedHero(l ? l->gameObject() : nullptr);
        c->hopEndsCrouch = twoPlayers;
    }
    if (Game* game = Game::inst.get()) {
        game->player = r;
        game->bot = l;
        game->roundNo = 1;
        game->g_state = GS_INGAME;
    }
    if (engine::Text* t = resultLabel.get()) t->gameObject()->setActive(false);
    // Back below zero, or the next death would count as already announced and its result line
    // would be skipped.
    finishedFor_ = -1.0f;
    if (FanManager* fans = FanManager::inst.get()) fans->randColor();
}

// A missing fighter shows as an empty name with zero health and an empty bar. With a fullHp of
// 120, a fighter at 30 fills a quarter of the bar.
void Bout::showHealth(const Hero* hero, engine::Text* label, engine::Image* bar, int fullHp, Shown& shown) {
    const int hp = hero ? hero->hp : 0;
    static const std::string nobody;
    const std::string& name = hero ? hero->name : nobody;
    if (hp == shown.hp && name == shown.name) return;
    shown.hp = hp;
    shown.name = name;
    if (label) label->setText(name + "  " + std::to_string(hp));
    if (bar) bar->fillAmount = std::clamp(static_cast<float>(hp) / static_cast<float>(fullHp), 0.0f, 1.0f);
}

void Bout::setPaused(bool paused) {
    paused_ = paused;
    runtime().setTimeScale(paused ? 0.0f : 1.0f);
    engine::Text* t = resultLabel.get();
    // Without a label no text was overwritten, so a restart wait under way simply goes on from
    // where it stood.
    if (!t) return;
    if (paused) {
        t->setText("Paused  (Esc to go on)");
        t->gameObject()->setActive(true);
    } else if (finishedFor_ < 0.0f) {
        // The bout is still undecided, so there is no result for the label to return to.
        t->gameObject()->setActive(false);
    } else {
        finishedFor_ = -1.0f; // the winner's line is written again, and the wait starts over
    }
}

void Bout::update() {
    // Read before the paused check below, or a paused bout could never be resumed.
    if (engine::Input::getKeyDown(engine::KeyCode::Escape)) setPaused(!paused_);
    if (paused_) return;
    Hero* r = right_.get();
    Hero* l = left_.get();
    showHealth(r, rightLabel.get(), rightBar.get(), rightFullHp_, rightShown_);
    showHealth(l, leftLabel.get(), leftBar.get(), leftFullHp_, leftShown_);
    const bool over = (r && r->heroState == DEAD) || (l && l->heroState == DEAD);
    if (!over) return;
    // The first frame after the knock-out only writes the result; the waiting time is added from
    // the next frame on.
    if (finishedFor_ < 0.0f) {
        finishedFor_ = 0.0f;
        if (engine::Text* t = resultLabel.get()) {
            // The winner is the side opposite the dead fighter. Its handle may be empty, and then
            // the line names nobody.
            const Hero* winner = r && r->heroState == DEAD ? l : r;
            // The player's fighter is called "You", which takes the plural verb.
            const std::string name = winner ? winner->name : std::string("Nobody");
            t->setText("K.O.!  " + name + (name == "You" ? " win" : " wins"));
            t->gameObject()->setActive(true);
        }
        return;
    }
    finishedFor_ += runtime().deltaTime();
    if (restartDelay > 0.0f && finishedFor_ >= restartDelay) startBout();
}

} // namespace MOKADO
