// The match's states and screens in the shipped boxing scene: every transition from the menu through
// the fight, the pause and the results back to the menu or into the next match, with what each one does.
#include "boxing_scene.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/behaviours/zyn_flower.h"
#include "game/match/blood_panel.h"
#include "game/match/caption_panels.h"

#include <functional>

namespace match_test {
namespace {

using namespace MOKADO;
using Step = std::function<void(BoxingScene&)>;

// Drives a whole BoxingScene through a table of transitions, one parameterised test for each row.
// A row brings its own new scene to the starting state, performs the press or event, and names the
// state and screen expected then. The helper functions below are the starting points, and they
// build on one another: gameOver runs wonTwoRounds, which runs fight. The shared test body calls
// reach, trigger and effects in that order, and compares state and screen before effects, so
// effects may drive the scene further.
struct Transition {
    const char* name;
    Step reach;   // from the menu to the state the trigger starts in
    Step trigger; // the press or event, and the frames it takes
    GameState state;
    const char* screen;
    Step effects; // what else must hold afterwards; may be empty
};

// Stands in for a reach or trigger with nothing to do. Both are called without a check, and
// calling an empty std::function throws; only effects may be left as nullptr.
void nothing(BoxingScene&) {}
// The closure keeps only the pointer, so the button's name must outlive the table. String literals
// do.
Step pressing(const char* button) {
    return [button](BoxingScene& s) { s.press(button); };
}
void fighting(BoxingScene& s) {
    s.fight();
}
void won(BoxingScene& s) {
    s.fight();
    s.knockOut(s.bot());
}
void lost(BoxingScene& s) {
    s.fight();
    s.knockOut(s.player());
}
void paused(BoxingScene& s) {
    s.fight();
    s.press("PauseButton");
}
/// Two rounds won by the player, and the scene brings up the round result.
void wonTwoRounds(BoxingScene& s) {
    s.fight();
    // The count is set by hand instead of playing two rounds. It must be in place before the panel
    // opens, since the count decides what follows: 2 leads to the post-battle line, 1:1 to another
    // round.
    s.game->_youWinNum = 2;
    s.uiObject("RoundFinishPanel")->setActive(true);
    s.frames(95); // its result is shown for 1.5 s
}
void gameOver(BoxingScene& s) {
    wonTwoRounds(s);
    // Goes one frame at a time so that the caller starts on the first frame of GS_GAMEOVER. The
    // limit of 600 frames keeps the loop from running for ever if that state does not come.
    for (int i = 0; i < 600 && s.state() != GS_GAMEOVER; ++i)
        s.frames(1);
}

const Transition Transitions[] = {
    {"the menu opens", nothing, nothing, GS_MAIN_MENU, "MainMenuPanel",
     [](BoxingScene& s) {
         // A fatal assertion returns from the lambda here, before the next line dereferences the
         // item.
         ASSERT_NE(s.menu->selectedItem(), nullptr);
         EXPECT_EQ(s.menu->selectedItem()->enemyIndex, 0); // a new player's newest unlocked opponent
         EXPECT_GE(s.plays("music_0") + s.plays("music_1") + s.plays("music_2"), 1);
     }},
    {"play", nothing, pressing("PlayButton"), GS_MATCH_INIT, "MainMenuPanel",
     [](BoxingScene& s) {
         EXPECT_EQ(s.game->selectedEnemy.get(), s.menu->selectedItem());
         EXPECT_EQ(s.bot(), nullptr); // the driver acts on it in the next frame
     }},
    {"play: the match reset", nothing,
     [](BoxingScene& s) {
         // The press alone stops at GS_MATCH_INIT, as the row above shows; the extra frame lets
         // the driver do the reset.
         s.press("PlayButton");
         s.frames(1);
     },
     GS_ROUND_INIT, "MainMenuPanel",
     [](BoxingScene& s) {
         // Between the reset and the round set-up the opponent exists but the player does not.
         EXPECT_NE(s.bot(), nullptr);
         EXPECT_EQ(s.player(), nullptr);
         EXPECT_EQ(s.saved().botIndex, 0); // saved at the reset
     }},
    {"play: the round set-up", nothing, [](BoxingScene& s) { s.play(); }, GS_ROUND_INTRO, "RoundIntroPanel",
     [](BoxingScene& s) {
         EXPECT_EQ(s.game->roundNo, 1);
         EXPECT_EQ(s.uiComponent<engine::Text>("InGamePanel/Round")->text(), "Final Round");
         ASSERT_NE(s.player(), nullptr);
         ASSERT_NE(s.bot(), nullptr);
         EXPECT_EQ(s.bot()->name, s.opponentName(0));
         EXPECT_EQ(s.ui->blood_left->player.get(), s.bot());
         EXPECT_EQ(s.ui->blood_right->player.get(), s.player());
         EXPECT_EQ(s.cameraPosition(), s.game->cameraHome);
     }},
    {"the intro has played", [](BoxingScene& s) { s.play(); }, [](BoxingScene& s) { s.frames(121); },
     GS_INGAME, "InGamePanel",
     [](BoxingScene& s) {
         EXPECT_EQ(s.plays("bell"), 1);
         EXPECT_EQ(s.uiComponent<engine::Text>("InGamePanel/OpponentName")->text(), s.opponentName(0));
     }},
    {"pause", fighting, pressing("PauseButton"), GS_PAUSE, "PausePanel",
     [](BoxingScene& s) { EXPECT_FALSE(s.adOpen()); }},
    {"pause with an interstitial ready", fighting,
     [](BoxingScene& s) {
         s.overAdReady(true);
         s.press("PauseButton");
         // Checked inside the trigger, because the interstitial has to be closed before the test
         // body compares state and screen.
         EXPECT_EQ(s.ads->closeAdState, GS_PAUSE);
         EXPECT_TRUE(s.adOpen());
         s.closeAd();
         s.frames(2);
     },
     GS_PAUSE, "PausePanel", nullptr},
    {"resume", paused, pressing("ResumeButton"), GS_INGAME, "InGamePanel", nullptr},
    {"home from the pause", paused, pressing("HomeButton"), GS_MAIN_MENU, "MainMenuPanel",
     [](BoxingScene& s) {
         EXPECT_EQ(s.player(), nullptr); // the ring is cleared: no ragdoll lies across the menu
         EXPECT_EQ(s.bot(), nullptr);
         s.frames(1);
         // Empty player() and bot() would not reveal a fighter nobody refers to any more, so each
         // object in the scene is searched for a Hero.
         for (const engine::GameObject* go : s.rt.sceneObjects())
             EXPECT_EQ(go->getComponent<Hero>(), nullptr) << go->path();
     }},
    {"the opponent is knocked out", fighting, [](BoxingScene& s) { s.knockOut(s.bot()); }, GS_WIN_MATCH,
     "WinMatchPanel",
     [](BoxingScene& s) {
         EXPECT_EQ(s.game->_youWinNum, 1);
         EXPECT_EQ(s.game->winMsg, "You win");
         // Beating opponent 0 moves the index on to 1, in the live profile and in the saved one
         // alike. The loss in the next row leaves it at 0.
         EXPECT_EQ(s.game->profile()->botIndex, 1);
         EXPECT_EQ(s.saved().botIndex, 1);
     }},
    {"the player is knocked out", fighting, [](BoxingScene& s) { s.knockOut(s.player()); }, GS_LOOSE_MATCH,
     "LooseMatchPanel",
     [](BoxingScene& s) {
         EXPECT_EQ(s.game->botWinNum, 1);
         EXPECT_EQ(s.game->winMsg, s.opponentName(0) + " win !");
         EXPECT_EQ(s.saved().botIndex, 0);
     }},
    {"next after a win", won, pressing("NextButton"), GS_MATCH_INIT, "CaptionPanel",
     [](BoxingScene& s) {
         EXPECT_EQ(s.game->selectedEnemy->enemyIndex, 1);
         s.frames(2); // the match reset and the round set-up
         EXPECT_EQ(s.screen(), "RoundIntroPanel");
         EXPECT_EQ(s.bot()->name, s.opponentName(1));
         EXPECT_EQ(s.game->_youWinNum, 0);
     }},
    {"next after a win, interstitial ready", won,
     [](BoxingScene& s) {
         s.overAdReady(true);
         s.press("NextButton");
     },
     GS_WIN_MATCH, "WinMatchPanel",
     [](BoxingScene& s) {
         EXPECT_EQ(s.game->selectedEnemy->enemyIndex, 1); // chosen before the interstitial
         // The match waits behind the interstitial: the state stays GS_WIN_MATCH while it is open,
         // and closeAdState holds the one to enter when it closes.
         EXPECT_EQ(s.ads->closeAdState, GS_MATCH_INIT);
         EXPECT_TRUE(s.adOpen());
         s.closeAd();
         s.frames(1); // the close
         EXPECT_EQ(s.state(), GS_MATCH_INIT);
         EXPECT_EQ(s.screen(), "CaptionPanel");
     }},
    {"home after a win, interstitial ready", won,
     [](BoxingScene& s) {
         s.overAdReady(true);
         s.press("HomeButton");
     },
     GS_MAIN_MENU, "MainMenuPanel",
     [](BoxingScene& s) {
         EXPECT_TRUE(s.adOpen()); // over the menu
         // Here the menu is entered at once, and closeAdState names the same state, so the close
         // changes neither state nor screen.
         EXPECT_EQ(s.ads->closeAdState, GS_MAIN_MENU);
         s.closeAd();
         s.frames(2);
         EXPECT_EQ(s.state(), GS_MAIN_MENU);
         EXPECT_EQ(s.screen(), "MainMenuPanel");
     }},
    {"home after a win", won, pressing("HomeButton"), GS_MAIN_MENU, "MainMenuPanel",
     [](BoxingScene& s) { EXPECT_FALSE(s.adOpen()); }},
    {"rematch after a loss", lost,
     [](BoxingScene& s) {
         // Noted before the press, player first, so that the effects can tell replaced fighters
         // from reused ones: an entry reads false once its fighter is gone.
         s.earlier = {s.player(), s.bot()};
         s.press("ReplayButton");
     },
     GS_MATCH_INIT, "CaptionPanel",
     [](BoxingScene& s) {
         s.frames(2);
         EXPECT_EQ(s.screen(), "RoundIntroPanel");
         EXPECT_FALSE(s.earlier[0]); // both replaced
         EXPECT_FALSE(s.earlier[1]);
         ASSERT_NE(s.bot(), nullptr);
         EXPECT_EQ(s.bot()->name, s.opponentName(0));
         EXPECT_EQ(s.player()->hp, 100);
         EXPECT_EQ(s.cameraPosition(), s.game->cameraHome);
     }},
    {"rematch after a loss, interstitial ready", lost,
     [](BoxingScene& s) {
         s.overAdReady(true);
         s.press("ReplayButton");
     },
     GS_LOOSE_MATCH, "LooseMatchPanel",
     [](BoxingScene& s) {
         EXPECT_EQ(s.ads->closeAdState, GS_MATCH_INIT);
         s.closeAd();
         s.frames(1); // the close
         EXPECT_EQ(s.state(), GS_MATCH_INIT);
         EXPECT_EQ(s.screen(), "CaptionPanel");
     }},
    {"home after a loss", lost, pressing("HomeButton"), GS_MAIN_MENU, "MainMenuPanel", nullptr},
    {"a press on the caption",
     [](BoxingScene& s) {
         lost(s);
         s.press("ReplayButton");
     },
     [](BoxingScene& s) {
         // Handed to the screen directly, before the driver builds the match by itself.
         s.ui->captionPanel->onclickEvent(s.uiObject("CaptionPanel/SkipButton"), false);
     },
     GS_ROUND_INIT, "InGamePanel", nullptr},
    {"two rounds won: the post-battle line", fighting,
     [](BoxingScene& s) {
         s.game->_youWinNum = 2;
         s.uiObject("RoundFinishPanel")->setActive(true);
         s.frames(95);
     },
     GS_POST_BATTLE, "PostBattlePanel",
     [](BoxingScene& s) {
         EXPECT_FALSE(s.uiObject("RoundFinishPanel")->activeSelf());
         EXPECT_EQ(s.saved().botIndex, 1);
         const auto* follow = s.rt.find("Main Camera")->getComponent<ZYNFlower>();
         // The camera follows the beaten opponent. The game-over row further down expects the
         // target to be empty again.
         EXPECT_EQ(follow->target.get(), s.bot()->transform());
     }},
    {"one round each: the next round", fighting,
     [](BoxingScene& s) {
         // At 1:1 nobody has the two wins that end the match, so roundNo goes from 1 to 2.
         s.game->_youWinNum = 1;
         s.game->botWinNum = 1;
         s.uiObject("RoundFinishPanel")->setActive(true);
         s.frames(182); // the result, then the next round after 3 s
     },
     GS_ROUND_INTRO, "RoundIntroPanel",
     [](BoxingScene& s) {
         EXPECT_EQ(s.game->roundNo, 2);
         EXPECT_EQ(s.uiComponent<engine::Text>("InGamePanel/Round")->text(), "Round 2");
         EXPECT_FALSE(s.uiObject("RoundFinishPanel")->activeSelf());
         EXPECT_EQ(s.plays("bell"), 2); // the first intro's and the result's
     }},
    {"the post-battle line has been held", wonTwoRounds,
     [](BoxingScene& s) {
         for (int i = 0; i < 600 && s.state() != GS_GAMEOVER; ++i)
             s.frames(1);
     },
     GS_GAMEOVER, "GameOverPanel",
     [](BoxingScene& s) {
         EXPECT_EQ(s.cameraPosition(), s.game->cameraHome);
         EXPECT_FALSE(s.rt.find("Main Camera")->getComponent<ZYNFlower>()->target);
         EXPECT_EQ(s.uiComponent<engine::Text>("GameOverPanel/Card/Line")->text(), "You win !");
     }},
    {"home from the game over", gameOver, pressing("HomeButton"), GS_MAIN_MENU, "MainMenuPanel", nullptr},
    {"rematch from the game over", gameOver, pressing("ReplayButton"), GS_MATCH_INIT, "CaptionPanel",
     [](BoxingScene& s) { EXPECT_EQ(s.game->selectedEnemy->enemyIndex, 0); }},
    {"next from the game over", gameOver, pressing("NextButton"), GS_MATCH_INIT, "CaptionPanel",
     [](BoxingScene& s) {
         // Next takes the opponent the win unlocked, while the rematch row above stays with
         // opponent 0.
         EXPECT_EQ(s.game->selectedEnemy->enemyIndex, 1);
         EXPECT_FALSE(s.adOpen()); // never from this screen
     }},
};

class MatchFlow : public ::testing::TestWithParam<Transition> {};

TEST_P(MatchFlow, StateScreenAndEffects) {
    const Transition& t = GetParam();
    BoxingScene scene;
    t.reach(scene);
    // A failed ASSERT in a helper only leaves that helper, so the test has to ask for it;
    // otherwise the trigger would run from the wrong state.
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    t.trigger(scene);
    EXPECT_EQ(gameStateName(scene.state()), gameStateName(t.state));
    EXPECT_EQ(scene.screen(), t.screen);
    if (t.effects) t.effects(scene);
}

// Makes the test's name from the row's by dropping all but letters and digits, since GoogleTest
// accepts no spaces or punctuation there. "next after a win, interstitial ready" becomes
// "nextafterawininterstitialready". Names must stay unique after that, so two rows may not differ
// in spaces or punctuation alone. The cast is needed because std::isalnum is undefined for
// negative char values.
std::string transitionName(const ::testing::TestParamInfo<Transition>& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(BoxingScene, MatchFlow, ::testing::ValuesIn(Transitions), transitionName);

} // namespace
} // namespace match_test
