/*
 * Two panels drive the match from round to round by setting the game's g_state and changing
 * screens. Their steps are triggered by messages that the constructors register, while ZYNUPdate()
 * copies the opponent's name, the round number and the result text from the game into the labels.
 * GetReady() opens the fight, FinishShow() ends a decided match and nextRound() asks for another
 * round. The game, UI and audio singletons are looked up at each use and may be missing.
 */
#include "game/match/round_panels.h"

#include "engine/core/game_object.h"
#include "engine/render/animator.h"
#include "engine/ui/text.h"
#include "framework/core/zyn_audio.h"
#include "game/fighter/hero.h"
#include "game/match/game.h"
#include "game/match/profile.h"
#include "game/match/ui.h"
#include "game/opponent/enemy_data.h"
#include "game/opponent/enemy_item.h"

#include <string>

namespace MOKADO {

namespace {
void playClip(const engine::AudioClipPtr& clip) {
    if (ZYNAudio* audio = ZYNAudio::inst.get()) audio->play(clip);
}

void replayShow(engine::Component& panel) {
    if (engine::Animator* animator = panel.getComponent<engine::Animator>()) animator->play("show");
}
} // namespace

RoundIntroPanel::RoundIntroPanel() {
    registerMessage("GetReady", [this](const engine::MessageArg&) { GetReady(); });
}

void RoundIntroPanel::describe(engine::ComponentTypeBuilder<RoundIntroPanel>& t) {
    t.field("readyClip", &RoundIntroPanel::readyClip).field("roundTxt", &RoundIntroPanel::roundTxt);
}

void RoundIntroPanel::ZYNUPdate() {
    const Game* game = Game::inst.get();
    engine::Text* label = roundTxt.get();
    if (!game || !label) return;
    const Hero* bot = game->bot.get();
    // The two branches make a temporary, which the reference keeps alive to the end of the
    // function; without a bot the label is emptied.
    const std::string& name = bot ? bot->name : std::string();
    if (label->text() != name) label->setText(name);
}

void RoundIntroPanel::init() {
    replayShow(*this);
}

void RoundIntroPanel::GetReady() {
    playClip(readyClip);
    if (Game* game = Game::inst.get()) game->g_state = GS_INGAME;
    if (UI* ui = UI::inst.get()) ui->changeScreen("InGamePanel");
}

RoundFinishPanel::RoundFinishPanel() {
    registerMessage("FinishShow", [this](const engine::MessageArg&) { FinishShow(); });
    registerMessage("nextRound", [this](const engine::MessageArg&) { nextRound(); });
}

void RoundFinishPanel::describe(engine::ComponentTypeBuilder<RoundFinishPanel>& t) {
    t.field("readyClip", &RoundFinishPanel::readyClip)
        .field("roundTxt", &RoundFinishPanel::roundTxt)
        .field("winMsg", &RoundFinishPanel::winMsg);
}

void RoundFinishPanel::ZYNUPdate() {
    const Game* game = Game::inst.get();
    if (!game) return;
    if (engine::Text* label = roundTxt.get()) label->setText("Round " + std::to_string(game->roundNo));
    if (engine::Text* message = winMsg.get()) message->setText(game->winMsg);
}

void RoundFinishPanel::onEnable() {
    replayShow(*this);
}

void RoundFinishPanel::FinishShow() {
    playClip(readyClip);
    Game* game = Game::inst.get();
    // At 1:1 or 1:0 the clip has played but the method stops here, leaving the state and the panel
    // as they are.
    if (!game || (game->botWinNum != 2 && game->_youWinNum != 2)) return;
    game->g_state = GS_POST_BATTLE;
    const EnemyItem* beaten = game->selectedEnemy.get();
    // With botIndex 3 and 10 opponents, beating number 3 unlocks the next as 3 + 1 < 10; beating
    // number 2 again does not, nor does a win at botIndex 9.
    Profile* profile = game->profile();
    // Only a win over the newest opponent opens the next, when there is one.
    if (game->_youWinNum == 2 && beaten && profile && beaten->enemyIndex == profile->botIndex &&
        profile->botIndex + 1 < static_cast<int>(EnemyData::keys().size()))
        game->unlockNextOpponent();
    if (UI* ui = UI::inst.get()) ui->changeScreen("PostBattlePanel");
    gameObject()->setActive(false);
}

void RoundFinishPanel::nextRound() {
    // The round is not built here; the new state asks for it.
    if (Game* game = Game::inst.get()) game->g_state = GS_ROUND_INIT;
    gameObject()->setActive(false);
}

} // namespace MOKADO
