/*
 * Types the opponent's lines before and after a fight, one character at a time, and then moves the
 * match on. Both panels rebuild their line on every update and pass it to typeStep, which returns
 * true once the line is complete and its closing delay has expired. CaptionPanel then starts the
 * round; PostBattlePanel releases the camera and opens the game-over screen. Neither does anything
 * while the game has no opponent.
 */
#include "game/match/caption_panels.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "framework/behaviours/zyn_flower.h"
#include "framework/core/zyn_audio.h"
#include "game/fighter/hero.h"
#include "game/match/game.h"
#include "game/match/typed_line.h"
#include "game/match/ui.h"
#include "game/opponent/enemy_model.h"
#include "game/opponent/stick_ai.h"

#include <cmath>

namespace MOKADO {

namespace {

// Null when the opponent has no StickAI or its AI has no model; the panels then type just the name
// and a colon.
const EnemyModel* modelOf(const Hero& bot) {
    const StickAI* ai = bot.getComponent<StickAI>();
    return ai ? ai->model : nullptr;
}

void roundFromCaption() {
    if (UI* ui = UI::inst.get()) ui->changeScreen("InGamePanel");
    if (Game* game = Game::inst.get()) game->g_state = GS_ROUND_INIT;
}

ZYNFlower* cameraFollow() {
    engine::GameObject* camera = engine::GameObject::find("Main Camera");
    return camera ? camera->getComponent<ZYNFlower>() : nullptr;
}

} // namespace

void TypingPanel::restartTyping() {
    if (engine::Text* t = capTxt.get()) t->setText("");
    count = 0;
    deplay2 = ZYNCount(2.0f);
}

// count is kept between calls while the line is passed in anew, so a caller must pass the same
// line until this returns true; a changed one would go on from the old position.
bool TypingPanel::typeStep(const std::string& line) {
    message = line;
    // Counting in UTF-16 units keeps a step from stopping inside a character such as é, which is
    // two bytes in UTF-8 but one unit here.
    const std::u16string units = toUtf16(message);
    if (static_cast<std::size_t>(count) < units.size()) {
        if (deplay.expire()) {
            const char16_t typed = units[static_cast<std::size_t>(count)];
            ++count;
            if (engine::Text* t = capTxt.get())
                t->setText(typedPrefix(units, static_cast<std::size_t>(count)));
            // Spaces appear without the typing sound.
            if (typed != u' ')
                if (ZYNAudio* audio = ZYNAudio::inst.get()) audio->play(typeClip);
        }
        return false;
    }
    // Polled only when the whole line is out, so the closing delay cannot end the caption early.
    return deplay2.expire();
}

CaptionPanel::CaptionPanel() {
    registerMessage("onGame", [this](const engine::MessageArg&) { onGame(); });
}

void CaptionPanel::describe(engine::ComponentTypeBuilder<CaptionPanel>& t) {
    describeTyping(t);
}

void CaptionPanel::onGame() {
    roundFromCaption();
}

void CaptionPanel::ZYNUPdate() {
    const Game* game = Game::inst.get();
    const Hero* bot = game ? game->bot.get() : nullptr;
    if (!bot) return;
    const EnemyModel* model = modelOf(*bot);
    if (typeStep(bot->name + ": " + (model ? model->introMessage : std::string()))) onGame();
}

PostBattlePanel::PostBattlePanel() {
    registerMessage("onGame", [this](const engine::MessageArg&) { onGame(); });
}

void PostBattlePanel::describe(engine::ComponentTypeBuilder<PostBattlePanel>& t) {
    describeTyping(t);
}

void PostBattlePanel::onGame() {
    roundFromCaption();
}

void PostBattlePanel::init() {
    restartTyping();
    stage = SHOW_CAP;
    const Game* game = Game::inst.get();
    const Hero* bot = game ? game->bot.get() : nullptr;
    // The camera follows the opponent while it speaks; the target is cleared again when the line
    // is done.
    if (ZYNFlower* follow = cameraFollow()) follow->target = bot ? bot->transform() : nullptr;
}

void PostBattlePanel::ZYNUPdate() {
    Game* game = Game::inst.get();
    const Hero* bot = game ? game->bot.get() : nullptr;
    if (!bot) return;
    if (stage == MOVE_CAM) {
        const ZYNFlower* follow = cameraFollow();
        const engine::Transform* target = follow ? follow->target.get() : nullptr;
        if (!follow || !target) return;
        const float dx = std::fabs(follow->transform()->position().x - target->position().x);
        if (dx > 0.0f && dx < 0.5f) stage = SHOW_CAP;
        return;
    }
    if (stage != SHOW_CAP) return;
    const EnemyModel* model = modelOf(*bot);
    // The messages are the opponent's own, so a player who is ahead gets its failure message.
    const std::string line =
        model ? (game->playerAhead() ? model->failureMessage : model->winMessage) : std::string();
    if (!typeStep(bot->name + ": " + line)) return;
    ZYNFlower* follow = cameraFollow();
    // Cleared before placeCamera, so that the camera is no longer following the fighter when it is
    // put in place.
    if (follow) follow->target = nullptr;
    if (UI* ui = UI::inst.get()) ui->changeScreen("GameOverPanel");
    game->placeCamera();
    game->g_state = GS_GAMEOVER;
}

} // namespace MOKADO
