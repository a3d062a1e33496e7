/*
 * Each frame compares Game's two fighters with the remembered pair; a new pair with both present
 * starts a bout and its clock. A death, the time limit or finish() closes it through report(),
 * which clears running_, so nothing more is timed or written until the pair changes.
 */
#include "game/match/bout_report.h"

#include "engine/core/runtime.h"
#include "game/fighter/hero.h"
#include "game/match/bout.h"
#include "game/match/game.h"
#include "game/menus/enemy_item.h"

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
        // With a fighter missing nothing runs, so the code below may dereference both pointers.
        running_ = player && opponent;
        seconds_ = 0.0f;
    }
    if (!running_) return;
    seconds_ += runtime().deltaTime();
    // Deaths are tested before the limit, so a knock-out on the limit's own frame still names its
    // winner; two deaths in one frame give "none".
    if (player->heroState == DEAD || opponent->heroState == DEAD) {
        report(player->heroState == DEAD ? (opponent->heroState == DEAD ? "none" : "opponent") : "player");
    } else if (boutLimit > 0.0f && seconds_ >= boutLimit) {
        // Reported before the restart, while the handles still lead to this bout's fighters.
        report("none");
        if (Bout* b = bout.get()) b->startBout();
    }
}

void BoutReport::finish() {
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
    // Kept to a tenth of a second: 41.27 becomes 412.7, then 413, then 41.3.
    line["seconds"] = std::round(static_cast<double>(seconds_) * 10.0) / 10.0;
    // Crossed over on purpose: the strikes a fighter landed are the hits the other one took.
    line["strikes"] = {{"player", o.hitsTaken}, {"opponent", p.hitsTaken}};
    line["hp"] = {{"player", p.hp}, {"opponent", o.hp}};
    if (write) write(line.dump());
}

} // namespace MOKADO
