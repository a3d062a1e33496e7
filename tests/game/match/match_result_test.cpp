// Who won a match, decided once by the game driver, as the result screens and the app's pilot read it.
#include "../game_world.h"

#include "engine/core/game_object.h"
#include "game/match/game.h"

#include <gtest/gtest.h>

namespace {

using namespace MOKADO;

struct MatchResult : ::testing::Test, game_test::GameWorld {
    MatchResult() : GameWorld("match_result_") {
        rt.registry().add<Game>("MOKADO.Game");
        game = rt.createGameObject("Game")->addComponent<Game>();
    }
    Game* game = nullptr;
};

TEST_F(MatchResult, OverOnlyOnAResultScreenAndWonAsTheGameOverScreenNamesTheWinner) {
    struct Case {
        GameState state;
        int player;
        int opponent;
        bool over;
        bool won;
    };
    const Case cases[] = {
        {GS_INGAME, 1, 0, false, false},  {GS_ROUND_FINISH, 1, 0, false, false},
        {GS_WIN_MATCH, 1, 0, true, true}, {GS_LOOSE_MATCH, 0, 1, true, false},
        {GS_GAMEOVER, 2, 1, true, true},  {GS_GAMEOVER, 1, 2, true, false},
        {GS_GAMEOVER, 1, 1, true, true}, // level: the screen says the player won, and so does the report
    };
    for (const Case& c : cases) {
        game->g_state = c.state;
        game->_youWinNum = c.player;
        game->botWinNum = c.opponent;
        EXPECT_EQ(game->matchOver(), c.over) << c.state << " " << c.player << ":" << c.opponent;
        EXPECT_EQ(game->matchOver() && game->playerWon(), c.won)
            << c.state << " " << c.player << ":" << c.opponent;
    }
}

} // namespace
