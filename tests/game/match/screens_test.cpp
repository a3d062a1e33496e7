// The match's screens one by one: the health bars, the weapon button, the banner, the round result,
// the game-over screen, the typed lines and the main menu, in the shipped boxing scene.
#include "boxing_scene.h"

#include "engine/ads/banner_view.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "framework/core/zyn_audio.h"
#include "game/match/blood_panel.h"
#include "game/match/caption_panels.h"
#include "game/match/fan.h"
#include "game/menus/result_panels.h"
#include "game/menus/enemy_scroll_rect.h"
#include "game/menus/picker_mark.h"
#include "game/opponent/enemy_data.h"
#include "game/opponent/stick_ai.h"

#include <set>
#include <tuple>

namespace match_test {
namespace {

using namespace MOKADO;

class Screens : public ::testing::Test {
protected:
    /// The line a typing screen shows now.
    std::string line(const char* screen) {
        // Each typing screen has its text at the same place below its own name, so the screen's
        // name is enough to find it.
        return s.uiComponent<engine::Text>(std::string(screen) + "/Speech/Line")->text();
    }
    /// Puts the carousel on card `index` as a swipe that came to rest there would.
    void rest(int index) {
        // Setting the index alone is not enough: renderScroll() applies it, and the two frames let
        // the menu take it over.
        EnemyScrollRect* carousel = s.menu->enemyScrollRect.get();
        carousel->selectedIndex = index;
        carousel->renderScroll();
        s.frames(2);
    }
    BoxingScene s;
};

/// A fight against opponent `index` (unlocked for it), for the health bars.
class HealthBars : public ::testing::TestWithParam<int> {};

TEST_P(HealthBars, StartFullAndShowTheShareOfTheRoundsStartingHealthInsideTheirFrames) {
    BoxingScene s(GetParam());
    EnemyScrollRect* carousel = s.menu->enemyScrollRect.get();
    carousel->selectedIndex = GetParam();
    carousel->renderScroll();
    s.frames(2);
    s.fight();
    const int start = s.bot()->hp;
    // The bars are measured against this health, so it is checked first that the fighter got it
    // from the catalogue.
    ASSERT_EQ(start, EnemyData::dictionary().find(EnemyData::keys().at(GetParam()))->hp);

    BloodPanel* left = s.ui->blood_left.get();
    BloodPanel* right = s.ui->blood_right.get();
    ASSERT_GT(left->maxW, 0.0f);
    const engine::Rect leftFull = left->rect->screenRect(), rightFull = right->rect->screenRect();
    EXPECT_NEAR(leftFull.width, left->maxW, 0.01f) << "the opponent's bar starts full";
    EXPECT_NEAR(rightFull.width, right->maxW, 0.01f) << "the player's bar starts full";

    // Uses the same whole-number halving as the case below. For an odd start the share is not 0.5:
    // 75 would give 37 / 75, about 0.493.
    const float half = static_cast<float>(start / 2) / static_cast<float>(start);
    // Beyond the two halves, the cases go past both ends: twice the starting health must not make
    // a bar wider than its frame, and -5 must give an empty one, not a negative width.
    const struct {
        int botHp, playerHp;
        float botShare, playerShare;
    } cases[] = {
        {start / 2, 50, half, 0.5f}, {0, 0, 0.0f, 0.0f}, {start * 2, 300, 1.0f, 1.0f}, {-5, -5, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.botHp);
        // Health is set directly, without a hit, so no fall or round end comes between; the one
        // frame lets the bars follow.
        s.bot()->hp = c.botHp;
        s.player()->hp = c.playerHp;
        s.frames(1);
        EXPECT_NEAR(left->rect->rect().width, left->maxW * c.botShare, 0.01f);
        EXPECT_NEAR(right->rect->rect().width, right->maxW * c.playerShare, 0.01f);
        const engine::Rect l = left->rect->screenRect(), r = right->rect->screenRect();
        EXPECT_NEAR(l.x, leftFull.x, 0.01f); // the opponent's bar keeps its left end
        EXPECT_LE(l.xMax(), leftFull.xMax() + 0.01f);
        // The player's bar is the mirror image: its right end stays and the left end moves in.
        EXPECT_NEAR(r.xMax(), rightFull.xMax(), 0.01f);
        EXPECT_GE(r.x, rightFull.x - 0.01f);
    }
}

// The lightest, the player's equal and the heaviest opponent.
INSTANTIATE_TEST_SUITE_P(Screens, HealthBars, ::testing::Values(0, 4, 11));

TEST_F(Screens, TheWeaponButtonServesOncePerMatch) {
    s.fight();
    s.press("PickWeaponButton");
    EXPECT_TRUE(s.game->pickedWeapon);
    EXPECT_FALSE(s.uiObject("InGamePanel/PickWeaponButton")->activeSelf());
    // Pausing and resuming hides and shows the fight screen again, which must not bring the used
    // button back.
    s.press("PauseButton");
    s.press("ResumeButton");
    EXPECT_FALSE(s.uiObject("InGamePanel/PickWeaponButton")->activeSelf());

    s.knockOut(s.player());
    // A rematch counts as a new match, so both the flag and the button start over. The loop waits
    // for the fight to begin, with a limit so that a stuck intro fails the checks instead of
    // hanging.
    s.press("ReplayButton");
    for (int i = 0; i < 240 && s.state() != GS_INGAME; ++i)
        s.frames(1);
    EXPECT_FALSE(s.game->pickedWeapon);
    EXPECT_TRUE(s.uiObject("InGamePanel/PickWeaponButton")->activeSelf());
}

TEST_F(Screens, TheWeaponButtonOpensNoAdAndTheFightGoesOn) {
    s.fight();
    s.game->_debug = false;
    for (int i = 0; i < 60 && !s.interstitialLoaded(Ads::ADS_INTERSTITIAL_PICK_WEAPON); ++i)
        s.frames(1);
    // The ad has to be ready first; otherwise its not opening would prove nothing.
    ASSERT_TRUE(s.interstitialLoaded(Ads::ADS_INTERSTITIAL_PICK_WEAPON));
    s.press("PickWeaponButton");
    s.frames(2);
    EXPECT_FALSE(s.adOpen());
    EXPECT_EQ(s.state(), GS_INGAME);
    EXPECT_EQ(s.screen(), "InGamePanel");
    // A time scale of 1 shows that the fight was not paused behind the button.
    EXPECT_EQ(s.rt.timeScale(), 1.0f);
    EXPECT_TRUE(s.game->pickedWeapon);
    EXPECT_TRUE(s.interstitialLoaded(Ads::ADS_INTERSTITIAL_PICK_WEAPON)) << "kept ready";
}

TEST_F(Screens, TheBannerHidesExactlyWhileTheFightScreenShows) {
    // The banner loads over some frames, so its showing is checked only once it is there or the
    // limit is reached.
    for (int i = 0; i < 60 && !s.ads->bannerView->isLoaded(); ++i)
        s.frames(1);
    EXPECT_TRUE(s.ads->bannerView->isShowing());
    s.fight();
    EXPECT_FALSE(s.ads->bannerView->isShowing());
    s.press("PauseButton");
    EXPECT_TRUE(s.ads->bannerView->isShowing());
    s.press("ResumeButton");
    EXPECT_FALSE(s.ads->bannerView->isShowing());
    s.knockOut(s.bot());
    EXPECT_TRUE(s.ads->bannerView->isShowing());
}

TEST_F(Screens, TheRoundResultEndsTheMatchOnlyAtTwoWinsAndUnlocksOnlyTheNewest) {
    const int last = BoxingScene::lastOpponent();
    const struct {
        int you, bot, beaten, unlocked;
        GameState state;
        int unlockedAfter;
    } cases[] = {
        {1, 1, 0, 0, GS_INGAME, 0},               // only the sound
        {2, 0, 0, 0, GS_POST_BATTLE, 1},          // the newest beaten: the next one opens
        {2, 1, 0, 1, GS_POST_BATTLE, 1},          // an earlier one: nothing new
        {2, 0, last, last, GS_POST_BATTLE, last}, // the last one: nothing after it
        {0, 2, 0, 0, GS_POST_BATTLE, 0},          // the opponent's two wins
    };
    s.fight();
    engine::GameObject* panel = s.uiObject("RoundFinishPanel");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.you << "-" << c.bot << " beaten " << c.beaten);
        // Put back for each case, because a match that ends leaves GS_POST_BATTLE behind.
        s.game->g_state = GS_INGAME;
        s.game->_youWinNum = c.you;
        s.game->botWinNum = c.bot;
        // The index goes up by one only if the beaten opponent is the newest unlocked and not the
        // last. Beaten 0 with unlocked 0 gives 1; beaten 0 with unlocked 1 stays 1.
        s.game->selectedEnemy->enemyIndex = c.beaten;
        s.game->profile()->botIndex = c.unlocked;
        // Needed again for each case, since the panel hides itself when the match is over and
        // stays only while the fight goes on.
        panel->setActive(true);
        const long bells = s.plays("bell");
        panel->sendMessage("FinishShow");
        EXPECT_EQ(s.plays("bell"), bells + 1);
        EXPECT_EQ(s.state(), c.state);
        EXPECT_EQ(s.game->profile()->botIndex, c.unlockedAfter);
        EXPECT_EQ(s.saved().botIndex, c.unlockedAfter == c.unlocked ? s.saved().botIndex : c.unlockedAfter);
        EXPECT_EQ(panel->activeSelf(), c.state == GS_INGAME);
        panel->setActive(false);
    }
}

TEST_F(Screens, GameOverNamesTheWinnerAndOffersNextOnlyToAnUnlockedOpponent) {
    s.fight();
    const int last = BoxingScene::lastOpponent();
    // Next is offered when the selected card lies below the unlocked index: 0 below 1 is, 1
    // against 1 is not. A null message stands for the opponent's win, whose text needs the name of
    // the fighter in the scene.
    const struct {
        int you, bot;
        int selected, unlocked;
        const char* message;
        bool next;
    } cases[] = {
        {2, 1, 0, 1, "You win !", true},
        {1, 1, 0, 1, "You win !", true},        // equal counts name the player
        {1, 2, 1, 1, nullptr, false},           // the selected card is the newest unlocked
        {2, 0, last, last, "You win !", false}, // the last card
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.you << "-" << c.bot << " on " << c.selected);
        s.game->_youWinNum = c.you;
        s.game->botWinNum = c.bot;
        // The carousel and the menu each keep an index of their own, so both are set to the same
        // card.
        s.menu->enemyScrollRect->selectedIndex = c.selected;
        s.menu->seletectedIndex = c.selected;
        s.game->profile()->botIndex = c.unlocked;
        s.ui->changeScreen("GameOverPanel");
        const std::string winner = c.message ? c.message : s.bot()->name + " win !";
        EXPECT_EQ(s.uiComponent<engine::Text>("GameOverPanel/Card/Line")->text(), winner);
        EXPECT_EQ(s.uiComponent<engine::Button>("GameOverPanel/Card/NextButton")->interactable, c.next);
        const engine::Color look = s.uiComponent<engine::Image>("GameOverPanel/Card/NextButton")->color;
        EXPECT_EQ(look == GameOverPanel::DisabledLook, !c.next) << "grey exactly while disabled";
    }
    // A disabled button does not react.
    s.game->g_state = GS_GAMEOVER;
    // The last case above left the button disabled, and this press relies on that.
    s.press("NextButton");
    EXPECT_EQ(s.state(), GS_GAMEOVER);
    // Enter then stands for the rematch.
    auto& input = s.rt.system<engine::InputSystem>();
    // newFrame() comes before each key event so that the press and the release fall into frames of
    // their own, and each is followed by a frame in which the game can react to it.
    input.newFrame();
    input.keyDown(engine::KeyCode::Return);
    s.rt.frame(Frame);
    input.newFrame();
    input.keyUp(engine::KeyCode::Return);
    s.rt.frame(Frame);
    EXPECT_EQ(s.screen(), "CaptionPanel");
}

TEST_F(Screens, WithoutAnOpponentNeitherLineTypesNorLeaves) {
    for (const char* screen : {"CaptionPanel", "PostBattlePanel"}) {
        s.ui->changeScreen(screen);
        // Long enough for typing to show: with an opponent, the caption has its first character
        // after three frames.
        s.frames(300);
        EXPECT_EQ(s.screen(), screen);
        EXPECT_EQ(line(screen), "");
        EXPECT_EQ(s.state(), GS_MAIN_MENU);
    }
}

TEST_F(Screens, TheCaptionTypesACharacterAtATimeWithATickThenHoldsTwoSeconds) {
    s.fight(); // the driver leaves the fight alone, so the caption runs its own course here
    const std::string full = s.bot()->name + ": " + s.bot()->getComponent<StickAI>()->model->introMessage;
    // Spaces are typed without a tick, so they are taken off the expected number of sounds.
    const long spaces = std::count(full.begin(), full.end(), ' ');
    s.ui->changeScreen("CaptionPanel");
    const long ticks = s.plays("tick");
    s.frames(3);
    EXPECT_EQ(line("CaptionPanel"), full.substr(0, 1)); // 0.05 s to each character
    // Starts at 3 for the frames already run above. The limit of 1000 ends the loop if the line is
    // never completed, and the checks below then fail.
    int typing = 3;
    for (; line("CaptionPanel") != full && typing < 1000; ++typing)
        s.frames(1);
    // Only a lower bound: a character may come later than its 0.05 s because it waits for the next
    // frame, but not earlier. The 0.001 allows for rounding.
    EXPECT_GE(typing * Frame, 0.05f * static_cast<float>(full.size()) - 0.001f);
    EXPECT_EQ(s.plays("tick") - ticks, static_cast<long>(full.size()) - spaces);
    int held = 0;
    for (; s.screen() == "CaptionPanel" && held < 1000; ++held)
        s.frames(1);
    // The hold is counted from the frame that completed the line, and the upper bound leaves 0.1 s
    // for the change of screen.
    EXPECT_GE(held * Frame, 2.0f);
    EXPECT_LE(held * Frame, 2.1f);
    EXPECT_EQ(s.screen(), "InGamePanel");
    EXPECT_EQ(s.state(), GS_ROUND_INIT);
}

TEST_F(Screens, AnEmptyIntroStillTypesTheNameBeforeTheHold) {
    s.fight();
    // A pointer into the shared catalogue, so the change would be seen by later tests. The checks
    // below are EXPECTs, which let the test go on to the line that restores the text.
    EnemyModel* model = s.bot()->getComponent<StickAI>()->model;
    const std::string intro = model->introMessage;
    model->introMessage.clear(); // the catalogue's own record: put back below
    s.ui->changeScreen("CaptionPanel");
    // Enough frames to type the name, yet few enough to be still inside the hold that follows.
    s.frames(90);
    EXPECT_EQ(line("CaptionPanel"), s.bot()->name + ": ");
    EXPECT_EQ(s.screen(), "CaptionPanel");
    model->introMessage = intro;
}

TEST_F(Screens, ThePostBattleLineIsTheOpponentsWinOnlyWhenItWonMore) {
    s.fight();
    const EnemyModel* model = s.bot()->getComponent<StickAI>()->model;
    // A draw of 1 to 1 takes the failure message: the opponent must have strictly more wins for
    // its winning line. The strings are references into the model, not copies.
    const struct {
        int you, bot;
        const std::string& said;
    } cases[] = {{1, 2, model->winMessage}, {2, 1, model->failureMessage}, {1, 1, model->failureMessage}};
    for (const auto& c : cases) {
        s.game->_youWinNum = c.you;
        s.game->botWinNum = c.bot;
        s.ui->changeScreen("PostBattlePanel");
        const std::string full = s.bot()->name + ": " + c.said;
        // Waits for the whole line, up to a limit; a wrong text runs into the limit and is then
        // shown by the check.
        for (int i = 0; i < 1000 && line("PostBattlePanel") != full; ++i)
            s.frames(1);
        EXPECT_EQ(line("PostBattlePanel"), full);
    }
}

TEST_F(Screens, PlayIsOnlyForUnlockedOpponentsAndOnlyTheMenuStateRefreshesIt) {
    // An unlocked index of 2 opens cards 0, 1 and 2, so card 3 is the first without play.
    s.game->profile()->botIndex = 2;
    for (int i = 0; i < 4; ++i) {
        rest(i);
        EXPECT_EQ(s.menu->seletectedIndex, i);
        EXPECT_EQ(s.menu->playButton->interactable, i <= 2) << "card " << i;
    }
    // Outside the menu state the menu ignores the carousel: card 1 would be playable, but the
    // index of 3 and the disabled button from the loop's last pass remain.
    s.game->g_state = GS_INGAME;
    rest(1);
    EXPECT_EQ(s.menu->seletectedIndex, 3);
    EXPECT_FALSE(s.menu->playButton->interactable);
}

TEST_F(Screens, TheSwitchesAreSavedAtOnceAndComeBackWithTheMenu) {
    // The file is read right after each press, with no other action that could have saved it.
    s.press("SoundButton");
    EXPECT_FALSE(ZYNAudio::inst->isAudioOn);
    EXPECT_FALSE(s.saved().soundOn);
    s.press("MusicButton");
    EXPECT_FALSE(ZYNAudio::inst->isMusicOn);
    EXPECT_FALSE(ZYNAudio::inst->music->isPlaying());
    EXPECT_FALSE(s.saved().musicOn);
    EXPECT_TRUE(s.saved().botIndex == 0);

    s.fight();
    // Goes through a whole match and back, so the switches have to be set from the stored choice
    // when the menu shows again.
    s.knockOut(s.player());
    s.press("HomeButton");
    EXPECT_FALSE(s.uiComponent<engine::Toggle>("MainMenuPanel/SoundButton")->isOn());
    EXPECT_FALSE(s.uiComponent<engine::Toggle>("MainMenuPanel/MusicButton")->isOn());
    EXPECT_FALSE(ZYNAudio::inst->isMusicOn);
}

TEST_F(Screens, TheSkinButtonTakesALockedOpponentAlong) {
    rest(3); // beyond a new player's first opponent
    EXPECT_FALSE(s.menu->playButton->interactable);
    // Being locked keeps the opponent from play only; the skin screen still takes the card as the
    // selected enemy.
    s.press("SkinButton");
    EXPECT_EQ(s.screen(), "SkinPanel");
    EXPECT_EQ(s.state(), GS_MAIN_MENU);
    ASSERT_NE(s.game->selectedEnemy.get(), nullptr);
    EXPECT_EQ(s.game->selectedEnemy->enemyIndex, 3);
}

TEST_F(Screens, TheMenusMarkWhatIsChosenSayHowToUnlockAndShowAColouredCrowd) {
    std::set<std::tuple<float, float, float>> crowd;
    // A set of colours counts each one once, however many fans wear it, so more than four entries
    // means real variety.
    for (engine::GameObject* go : s.rt.findGameObjectsWithTag(Fan::TAG))
        if (const Fan* fan = go->getComponent<Fan>(); fan && fan->body) {
            const engine::Color c = fan->body->color;
            crowd.emplace(c.r, c.g, c.b);
        }
    EXPECT_GT(crowd.size(), 4u) << "the crowd is coloured before the first match, not two greys";

    const engine::Text* lock =
        s.uiComponent<engine::Text>("MainMenuPanel/EnemyScrollRect/Content/ITEM_1/icon/question/Locked");
    ASSERT_NE(lock, nullptr);
    // Card 1 names the opponent before it, key 0, since beating that one is what opens it.
    EXPECT_EQ(lock->text(), "Beat No." + EnemyData::keys().at(0) + " to unlock");

    // A choice is marked by its rim and its size together. The helper checks that the two agree,
    // so a half-applied mark fails even where the answer would be false.
    const auto rimmed = [&](const std::string& path) {
        const bool rim = s.uiComponent<engine::Image>(path)->outlineColor == PickerMark::Rim;
        const bool big = s.uiObject(path)->transform()->localScale().x == PickerMark::Grow;
        EXPECT_EQ(rim, big) << path;
        return rim && big;
    };
    s.press("SkinButton");
    s.frames(20);
    const int worn = s.player()->heroConfig->colorIdx;
    EXPECT_TRUE(rimmed("SkinPanel/Card/Grid/Color_" + std::to_string(worn)));
    // Picks a colour other than the worn one; the remainder wraps index 11 round to 0.
    const int other = (worn + 1) % 12;
    EXPECT_FALSE(rimmed("SkinPanel/Card/Grid/Color_" + std::to_string(other)));
    s.press("Color_" + std::to_string(other));
    EXPECT_TRUE(rimmed("SkinPanel/Card/Grid/Color_" + std::to_string(other)));
    EXPECT_FALSE(rimmed("SkinPanel/Card/Grid/Color_" + std::to_string(worn)));
    s.press("CloseBtn");
    s.frames(30);

    s.press("SceneButton");
    s.frames(20);
    EXPECT_TRUE(rimmed("ScenePanel/Card/Scene_0"));
    s.press("Scene_2");
    EXPECT_TRUE(rimmed("ScenePanel/Card/Scene_2"));
    EXPECT_FALSE(rimmed("ScenePanel/Card/Scene_0"));
}

TEST_F(Screens, TheRoundIntroShowsNoFightBeforeItsTime) {
    const auto fightScale = [&] { return s.uiObject("RoundIntroPanel/Fight")->transform()->localScale().x; };
    s.play(); // the frame that shows the intro draws it as its clip starts
    ASSERT_EQ(s.screen(), "RoundIntroPanel");
    // The word starts almost at nothing and grows with the clip, so a scale near 1 here would mean
    // it shows too early.
    EXPECT_LT(fightScale(), 0.1f);
    for (int i = 0; i < 240 && s.state() != GS_INGAME; ++i)
        s.frames(1);
    s.knockOut(s.player());
    s.press("ReplayButton");
    // Stops at the first frame that shows the intro. Running on would let the clip advance and
    // hide a wrong starting size.
    for (int i = 0; i < 10 && s.screen() != "RoundIntroPanel"; ++i)
        s.frames(1);
    ASSERT_EQ(s.screen(), "RoundIntroPanel");
    EXPECT_LT(fightScale(), 0.1f) << "a second showing does not start from the last one's end";
}

} // namespace

TEST(MatchResults, TheLastOpponentStaysTheLastAndAnEarlierWinStillUnlocks) {
    const int last = BoxingScene::lastOpponent();
    // The first win over the last opponent shows the champion screen in the win screen's place.
    const struct {
        // Over a whole match the saved index moves up from 3 to 4 although card 1 was fought,
        // while at the last opponent it stays where it is.
        int unlocked, fought, after;
        const char* screen;
    } cases[] = {{last, last, last, "ChampionPanel"}, {3, 1, 4, "WinMatchPanel"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fought);
        // A scene of its own for each case, because the unlocked index is given when it is built.
        BoxingScene s(c.unlocked);
        EnemyScrollRect* carousel = s.menu->enemyScrollRect.get();
        carousel->selectedIndex = c.fought;
        carousel->renderScroll();
        s.frames(2);
        s.fight();
        EXPECT_EQ(s.bot()->name, BoxingScene::opponentName(c.fought));
        s.knockOut(s.bot());
        EXPECT_EQ(s.screen(), c.screen);
        EXPECT_EQ(s.saved().botIndex, c.after);
    }
}

TEST(MatchResults, WhenBothFightersAreDownThePlayerLoses) {
    BoxingScene s;
    s.fight();
    // Both are struck before a frame runs, so the game finds both down at once. The opponent falls
    // first in the code, and still the player gets the defeat and nothing is unlocked.
    s.bot()->attacked(10000.0f);
    s.player()->attacked(10000.0f);
    s.frames(2);
    s.throughMoment();
    EXPECT_EQ(s.screen(), "LooseMatchPanel");
    EXPECT_EQ(s.saved().botIndex, 0);
}

} // namespace match_test
