/*
 * Teaches a new player the moves one at a time. In each frame of play, lateUpdate has noteMove
 * mark the move the hero is making, then shows the hint for the first move still unmarked. When
 * the match ends, hintsDone is saved and the teaching stops.
 */
#include "game/match/fight_hints.h"

#include "engine/core/game_object.h"
#include "game/fighter/hero.h"
#include "game/match/game.h"
#include "game/match/player_settings.h"
#include "game/match/profile.h"

namespace MOKADO {

// Several states stand for one move, so catching the hero in one of them is enough; other states
// mark nothing.
std::optional<HintedMove> hintedMoveOf(HeroState state) {
    switch (state) {
    case START_LEFT_ACROBATIC:
    case ACROBATIC_LEFT:
    case START_RIGHT_ACROBATIC:
    case ACROBATIC_RIGHT:
        return HintedMove::Hop;
    case PUNCH:
    case LOST_PUNCH:
        return HintedMove::Punch;
    case KICK:
    case LOST_KICK:
        return HintedMove::Kick;
    case START_KNEE:
    case KNEE:
    case LOST_KNEE:
        return HintedMove::Knee;
    case DOWN:
        return HintedMove::Crouch;
    default:
        return std::nullopt;
    }
}

void FightHints::describe(engine::ComponentTypeBuilder<FightHints>& t) {
    t.field("hopHint", &FightHints::hopHint)
        .field("punchHint", &FightHints::punchHint)
        .field("kickHint", &FightHints::kickHint)
        .field("kneeHint", &FightHints::kneeHint)
        .field("crouchHint", &FightHints::crouchHint);
}

void FightHints::show(std::optional<HintedMove> move) {
    shown_ = move;
    // This order must match the values of HintedMove, since the index is compared with the enum;
    // otherwise the wrong hint would light up.
    const std::array<engine::GameObject*, HintedMoveCount> hints{
        hopHint.get(), punchHint.get(), kickHint.get(), kneeHint.get(), crouchHint.get()};
    for (std::size_t i = 0; i < hints.size(); ++i)
        if (engine::GameObject* hint = hints[i]) {
            const bool on = move && static_cast<std::size_t>(*move) == i;
            if (hint->activeSelf() != on) hint->setActive(on);
        }
}

void FightHints::noteMove() {
    const Game* game = Game::inst.get();
    if (!game || game->g_state != GS_INGAME) return;
    if (const Hero* player = game->player.get())
        if (const std::optional<HintedMove> made = hintedMoveOf(player->heroState))
            used_[static_cast<std::size_t>(*made)] = true;
}

void FightHints::lateUpdate() {
    Game* game = Game::inst.get();
    PlayerSettings* settings = PlayerSettings::live.get();
    const bool newPlayer =
        settings && !settings->hintsDone && game && game->profile() && game->profile()->botIndex == 0;
    if (!newPlayer) {
        if (shown_ || teaching_) show(std::nullopt);
        teaching_ = false;
        return;
    }
    const GameState state = game->g_state;
    // Without teaching_, sitting in the main menu before a first fight would already count as
    // having been taught.
    if (teaching_ &&
        (state == GS_WIN_MATCH || state == GS_LOOSE_MATCH || state == GS_GAMEOVER || state == GS_MAIN_MENU)) {
        // The first match is over: the hints have had their turn.
        settings->hintsDone = true;
        PlayerSettings::save();
        teaching_ = false;
        show(std::nullopt);
        return;
    }
    // Outside play the hint hides, but used_ and teaching_ stay, so the next round resumes at the
    // same move.
    if (state != GS_INGAME) {
        if (shown_) show(std::nullopt);
        return;
    }
    teaching_ = true;
    noteMove();
    std::optional<HintedMove> next;
    // With entries 0 and 1 marked, this stops at move 2; with all marked, next stays empty and
    // show hides the last hint.
    for (std::size_t i = 0; i < used_.size() && !next; ++i)
        if (!used_[i]) next = static_cast<HintedMove>(i);
    if (next != shown_) show(next);
}

} // namespace MOKADO
