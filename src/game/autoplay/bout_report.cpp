/*
 * Times the fight between the two fighters that Game currently holds and hands one JSON line per
 * bout to the write callback. update() notices a new pair, resets the clocks and decides when the
 * bout is over; lateUpdate() adds the time in which a fighter was out of sight. Both count only
 * while running_ is set, and report() clears it, so a finished pair gives no second line. finish()
 * closes a bout still in progress through the same path.
 */
#include "game/autoplay/bout_report.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/fighter/hero.h"
#include "game/match/bout.h"
#include "game/match/game.h"
#include "game/opponent/enemy_item.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace MOKADO {

void BoutReport::update() {
    const Game* game = Game::inst.get();
    if (!game) return;
    Hero* player = game->player.get();
    Hero* opponent = game->bot.get();
    if (player != player_.get() || opponent != opponent_.get()) {
        player_ = player;
        opponent_ = opponent;
        // With one fighter missing nothing is timed; the second one's arrival changes the pair
        // again and restarts both clocks.
        running_ = player && opponent;
        seconds_ = 0.0f;
        hiddenSeconds_ = 0.0f;
    }
    if (!running_) return;
    seconds_ += runtime().deltaTime();
    if (player->heroState == DEAD || opponent->heroState == DEAD) {
        // Both down in the same frame is a win for nobody: the outer test sees the player's death,
        // the inner one turns it into "none".
        report(player->heroState == DEAD ? (opponent->heroState == DEAD ? "none" : "opponent") : "player");
    } else if (boutLimit > 0.0f && seconds_ >= boutLimit) {
        report("none");
        // Comes after report(), which still reads the fighters of the bout that ran out.
        if (Bout* b = bout.get()) b->startBout();
    }
}

void BoutReport::lateUpdate() {
    const Hero* player = player_.get();
    const Hero* opponent = opponent_.get();
    if (!running_ || !player || !opponent) return;
    if (!coversFound_) findCovers();
    // One hidden fighter is enough, and two in the same frame still add its time once.
    if (hidden(*player) || hidden(*opponent)) hiddenSeconds_ += runtime().deltaTime();
}

void BoutReport::findCovers() {
    coversFound_ = true;
    covers_.clear();
    for (engine::GameObject* go : runtime().sceneObjects()) {
        engine::RectTransform* rect = go->getComponent<engine::RectTransform>();
        if (rect &&
            (go->getComponent<engine::Button>() || go->name() == "LeftBar" || go->name() == "RightBar"))
            covers_.emplace_back(rect);
    }
}

bool BoutReport::hidden(const Hero& fighter) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::RenderSystem& render = runtime().system<engine::RenderSystem>();
    const float w = static_cast<float>(render.width()), h = static_cast<float>(render.height());
    for (const engine::Rigidbody2D* part : {fighter.headRbd.get(), fighter.bodyRbd.get()}) {
        if (!part) continue;
        const engine::Vector2 at = camera->worldToScreenPoint(part->transform()->position());
        if (at.x < 0.0f || at.y < 0.0f || at.x > w || at.y > h) return true;
        for (const engine::Handle<engine::RectTransform>& cover : covers_) {
            const engine::RectTransform* rect = cover.get();
            if (rect && rect->gameObject()->activeInHierarchy() && rect->contains(at)) return true;
        }
    }
    return false;
}

void BoutReport::finish() {
    // report() dereferences both handles, so a bout whose fighter is already gone is left
    // unreported.
    if (running_ && player_.get() && opponent_.get()) report("none");
}

void BoutReport::report(const char* winner) {
    running_ = false;
    ++reported_;
    const Hero& p = *player_.get();
    const Hero& o = *opponent_.get();
    const Game* game = Game::inst.get();
    const EnemyItem* item = game ? game->selectedEnemy.get() : nullptr;
    nlohmann::ordered_json line;
    line["opponent"] = item ? item->enemyId : o.name;
    line["winner"] = winner;
    line["seconds"] = std::round(static_cast<double>(seconds_) * 10.0) / 10.0;
    // Crossed on purpose: a fighter's strikes are the hits the other one took, so o.hitsTaken of 9
    // is written as the player's 9.
    line["strikes"] = {{"player", o.hitsTaken}, {"opponent", p.hitsTaken}};
    line["hp"] = {{"player", p.hp}, {"opponent", o.hp}};
    line["hidden_s"] = std::round(static_cast<double>(hiddenSeconds_) * 100.0) / 100.0;
    if (write) write(line.dump());
}

} // namespace MOKADO
