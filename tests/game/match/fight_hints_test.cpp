// The first-fight hints, the notice of the champion and the win screen after the last opponent.
#include "boxing_scene.h"

#include "game/match/champion_panel.h"
#include "game/match/player_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using match_test::BoxingScene;
using MOKADO::GameState;

// What is on screen is read from the UI tree itself: the walk goes down from the canvas, skips a
// hidden object together with everything below it, and gathers names containing "Hint". The hint
// tests set the player's state by hand, run a frame and compare that list, then end or leave the
// match to see that no later one teaches again. The champion tests knock out an opponent and read
// which result screen and buttons follow. Progress is kept in the live player settings, so the
// order of matches within a test matters.
void activeHints(const engine::Transform& t, std::vector<std::string>& out) {
    for (const engine::Transform* child : t.children()) {
        const engine::GameObject* go = child->gameObject();
        if (!go->activeInHierarchy()) continue;
        if (go->name().find("Hint") != std::string::npos) out.push_back(go->name());
        activeHints(*child, out);
    }
}

/// The names of the UI objects on screen whose names contain "Hint".
std::vector<std::string> hintsOnScreen(const BoxingScene& s) {
    std::vector<std::string> out;
    activeHints(*s.ui->transform(), out);
    return out;
}

using Names = std::vector<std::string>;

TEST(FightHints, ANewPlayersFirstFightTeachesEachMoveOnceAndNoLaterFightShowsAny) {
    BoxingScene s;
    EXPECT_EQ(hintsOnScreen(s), Names{}) << "none on the menu";
    s.fight();
    s.frames(1);
    EXPECT_EQ(hintsOnScreen(s), Names{"HopHint"});

    // A move made out of turn is not taught again; the fight never waits for a hint.
    s.player()->heroState = MOKADO::KICK;
    // The kick comes while the hop is being taught: the hint on screen stays, but the kick is
    // remembered as made.
    s.frames(1);
    EXPECT_EQ(hintsOnScreen(s), Names{"HopHint"});
    // Each step makes the move now being taught and names the hint that follows. After the punch
    // comes the knee, not the kick, because the kick was already made above. LOST_PUNCH, a state
    // other than a plain punch, counts as the punch, and after DOWN nothing is left to teach.
    const struct {
        MOKADO::HeroState made;
        Names next;
    } steps[] = {{MOKADO::START_RIGHT_ACROBATIC, {"PunchHint"}},
                 {MOKADO::LOST_PUNCH, {"KneeHint"}},
                 {MOKADO::KNEE, {"CrouchHint"}},
                 {MOKADO::DOWN, {}}};
    for (const auto& step : steps) {
        SCOPED_TRACE(MOKADO::heroStateName(step.made));
        s.player()->heroState = step.made;
        s.frames(1);
        EXPECT_EQ(hintsOnScreen(s), step.next);
        EXPECT_EQ(s.state(), MOKADO::GS_INGAME);
    }
    // The match has to end before hintsDone is looked at.
    s.knockOut(s.player());
    s.frames(1);
    EXPECT_TRUE(MOKADO::PlayerSettings::live->hintsDone);

    for (int match = 2; match <= 3; ++match) {
        SCOPED_TRACE(match);
        s.press("ReplayButton");
        // The wait for the fight is bounded, so a match that fails to start ends in the assertion
        // below instead of hanging the test.
        for (int i = 0; i < 400 && s.state() != MOKADO::GS_INGAME; ++i)
            s.frames(1);
        ASSERT_EQ(s.state(), MOKADO::GS_INGAME);
        s.frames(2);
        EXPECT_EQ(hintsOnScreen(s), Names{});
        // Losing again brings back the screen whose ReplayButton the next pass presses.
        s.knockOut(s.player());
    }
}

TEST(FightHints, HintsStopWithTheFirstMatchEvenWhenItIsLeftFromThePauseScreen) {
    BoxingScene s;
    s.fight();
    s.frames(1);
    EXPECT_EQ(hintsOnScreen(s), Names{"HopHint"});
    s.press("PauseButton");
    s.frames(1);
    EXPECT_EQ(hintsOnScreen(s), Names{}) << "the paused fight shows none";
    s.press("HomeButton");
    s.frames(2);
    // Four moves were still untaught when the first match was left, yet the second shows no hint:
    // leaving counts as the end of the first match.
    s.fight();
    s.frames(2);
    EXPECT_EQ(hintsOnScreen(s), Names{});
}

TEST(Champion, BeatingTheLastOpponentTheFirstTimeCrownsThePlayerThenNoNextIsOffered) {
    const int last = BoxingScene::lastOpponent();
    BoxingScene s(last);
    s.fight();
    // Makes sure the fight is against the last opponent; otherwise the crowning below would prove
    // nothing.
    ASSERT_EQ(s.bot()->name, BoxingScene::opponentName(last));
    s.knockOut(s.bot());
    EXPECT_EQ(s.screen(), "ChampionPanel");
    EXPECT_EQ(s.state(), MOKADO::GS_WIN_MATCH) << "the match's states are as ever";
    s.press("ContinueButton");
    s.frames(1);
    EXPECT_EQ(s.screen(), "MainMenuPanel");
    EXPECT_EQ(s.state(), MOKADO::GS_MAIN_MENU);

    // The second win is over the same last opponent, with the champion already recorded, so the
    // ordinary win screen comes up.
    s.fight();
    s.knockOut(s.bot());
    EXPECT_EQ(s.screen(), "WinMatchPanel") << "a champion only once";
    // activeSelf asks about the button's own switch, so it is off by itself and not merely hidden
    // with a parent. HOME is checked through the whole hierarchy, which shows that the card is
    // really on screen.
    EXPECT_FALSE(s.uiObject("WinMatchPanel/Card/NextButton")->activeSelf()) << "no NEXT that is a rematch";
    EXPECT_TRUE(s.uiObject("WinMatchPanel/Card/HomeButton")->activeInHierarchy());
}

TEST(Champion, AskingWhetherAWinCrownsChangesNothingUntilThePlayerIsCrowned) {
    const int last = BoxingScene::lastOpponent();
    BoxingScene s(last);
    s.fight();
    // Asked twice on purpose: if asking also recorded the champion, the second answer would be
    // false. Only crown() sets the flag, and from then on the answer is no.
    ASSERT_TRUE(MOKADO::ChampionPanel::crownsChampion(*s.game));
    EXPECT_TRUE(MOKADO::ChampionPanel::crownsChampion(*s.game)) << "asked again, the same answer";
    EXPECT_FALSE(MOKADO::PlayerSettings::live->champion);
    MOKADO::ChampionPanel::crown();
    EXPECT_TRUE(MOKADO::PlayerSettings::live->champion);
    EXPECT_FALSE(MOKADO::ChampionPanel::crownsChampion(*s.game));
}

TEST(Champion, AWinBeforeTheLastOpponentStillOffersTheNextOne) {
    BoxingScene s;
    s.fight();
    s.knockOut(s.bot());
    EXPECT_EQ(s.screen(), "WinMatchPanel");
    EXPECT_TRUE(s.uiObject("WinMatchPanel/Card/NextButton")->activeInHierarchy());
}

} // namespace
