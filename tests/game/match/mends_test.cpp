// What the match keeps right beyond the plain flow: the player's chosen colour over later rounds, a
// paused fight that stands still, a stored opponent index past the catalogue, and losing focus.
#include "boxing_scene.h"

#include "../fighter/fighter_fixture.h"

#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/zyn_audio.h"
#include "game/fighter/skin_stores.h"
#include "game/menus/enemy_scroll_rect.h"
#include "game/opponent/stick_ai.h"

#include <vector>

namespace match_test {
namespace {

using namespace MOKADO;

// Plays full BoxingScene matches, and one bout without the menu, to check what has to hold around
// a fight as well as in it. The tests press buttons as a player would and then read the scene
// back, with skinOf giving a fighter's drawn colour and bodies a snapshot of the body positions.
// Some of what they read comes through static inst pointers, so each test builds its scene before
// it looks at them.
engine::Color skinOf(const Hero& hero) {
    return hero.bodySpr->color;
}

// Player first, then opponent, each with its rigid bodies in child order, so two snapshots of the
// same fighters can be compared entry by entry. Both fighters must be in the ring, as neither
// pointer is checked.
std::vector<engine::Vector2> bodies(const BoxingScene& s) {
    std::vector<engine::Vector2> out;
    for (const Hero* h : {s.player(), s.bot()})
        for (const engine::Rigidbody2D* body :
             h->gameObject()->getComponentsInChildren<engine::Rigidbody2D>())
            out.push_back(body->position());
    return out;
}

TEST(MatchMends, TheColourPickedForThePlayerStaysForEveryLaterRound) {
    BoxingScene s;
    s.press("SkinButton");
    s.frames(20);
    s.press("Color_5");
    s.press("CloseBtn");
    s.frames(20);
    ASSERT_EQ(s.screen(), "MainMenuPanel");
    const engine::Color picked = ColorStore::inst->colors.at(5);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        s.fight();
        EXPECT_EQ(s.player()->heroConfig->colorIdx, 5);
        EXPECT_EQ(skinOf(*s.player()).r, picked.r);
        EXPECT_EQ(skinOf(*s.player()).g, picked.g);
        // The opponent still wears its own colour from the catalogue.
        EXPECT_EQ(s.bot()->heroConfig->colorIdx, s.bot()->getComponent<StickAI>()->model->colorIdx);
        s.knockOut(s.player());
        // Back to the menu, where the next pass begins again with fight(), so the colour must last
        // across separate matches.
        s.press("HomeButton");
    }
}

TEST(MatchMends, WithoutAPickThePlayerKeepsTheFirstRoundsColour) {
    BoxingScene s;
    s.fight();
    // Whatever colour the first round gave is the measure; no fixed index is expected.
    const int first = s.player()->heroConfig->colorIdx;
    for (int round = 0; round < 3; ++round) {
        s.knockOut(s.player());
        s.press("ReplayButton");
        // Two frames for the match reset and the round set-up, after which player() is the new
        // fighter.
        s.frames(2);
        EXPECT_EQ(s.player()->heroConfig->colorIdx, first);
        for (int i = 0; i < 240 && s.state() != GS_INGAME; ++i) // a knock-out counts only in a fight
            s.frames(1);
    }
}

TEST(MatchMends, APausedFightStandsStillAndGoesOnWhenResumed) {
    BoxingScene s;
    s.fight();
    s.frames(20);
    ASSERT_TRUE(ZYNAudio::inst->music->isPlaying());
    s.press("PauseButton");
    const std::vector<engine::Vector2> before = bodies(s);
    const float tick = s.bot()->getComponent<StickAI>()->tick.delta;
    s.frames(120);
    // Exact float equality is meant: a paused body may not move at all over the 120 frames.
    EXPECT_EQ(bodies(s), before);
    EXPECT_EQ(s.bot()->getComponent<StickAI>()->tick.delta, tick);
    EXPECT_TRUE(ZYNAudio::inst->music->isPaused());
    EXPECT_EQ(s.uiObject("PausePanel/Card")->transform()->localScale().x, 1.0f); // its entrance still played

    s.press("ResumeButton");
    s.frames(30);
    EXPECT_NE(bodies(s), before);
    EXPECT_TRUE(ZYNAudio::inst->music->isPlaying());
    EXPECT_EQ(s.rt.timeScale(), 1.0f);
}

TEST(MatchMends, AStoredOpponentIndexPastTheCatalogueNamesItsEnds) {
    const int last = BoxingScene::lastOpponent();
    // The scene's constructor takes the stored index. With last as the highest valid one, last + 1
    // tests the edge, 99 a larger value, and -3 the low side, which becomes 0.
    const struct { int stored, used; } cases[] = {{99, last}, {last + 1, last}, {-3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        BoxingScene s(c.stored);
        EXPECT_EQ(s.game->profile()->botIndex, c.used);
        EXPECT_EQ(s.menu->enemyScrollRect->selectedIndex, c.used);
        EXPECT_TRUE(s.menu->playButton->interactable);
        s.fight();
        EXPECT_EQ(s.bot()->name, BoxingScene::opponentName(c.used));
    }
}

TEST(MatchMends, LosingFocusPausesAFightAndNothingElse) {
    BoxingScene s;
    auto& input = s.rt.system<engine::InputSystem>();
    // newFrame comes first, then the loss of focus, and the frame after that lets the game react
    // to it.
    const auto loseFocus = [&] {
        input.newFrame();
        input.loseFocus();
        s.rt.frame(Frame);
    };
    loseFocus();
    EXPECT_EQ(s.state(), GS_MAIN_MENU);
    EXPECT_EQ(s.screen(), "MainMenuPanel");

    s.fight();
    loseFocus();
    EXPECT_EQ(s.state(), GS_PAUSE);
    EXPECT_EQ(s.screen(), "PausePanel");
    s.frames(1);
    EXPECT_TRUE(ZYNAudio::inst->music->isPaused());
    loseFocus(); // again while paused: still one pause screen
    EXPECT_EQ(s.screen(), "PausePanel");
    s.press("ResumeButton");
    EXPECT_EQ(s.state(), GS_INGAME);
}

TEST(MatchMends, TheMenuLessBoutIgnoresFocusAndPause) {
    fighter_test::FightScene scene("fight", false);
    auto& input = scene.rt.system<engine::InputSystem>();
    input.newFrame();
    input.loseFocus();
    scene.rt.frame(Frame);
    EXPECT_EQ(Game::inst->g_state, GS_INGAME);
    // The state is forced to GS_PAUSE, and the time scale still has to stay at 1.
    Game::inst->g_state = GS_PAUSE;
    scene.frames(2);
    EXPECT_EQ(scene.rt.timeScale(), 1.0f);
}

TEST(MatchMends, PlayFightsTheCardItWasPressedOnWhileTheStripGlidesOn) {
    BoxingScene s(1); // cards 0 and 1 open, card 2 locked
    EnemyScrollRect* carousel = s.menu->enemyScrollRect.get();
    ASSERT_EQ(carousel->selectedIndex, 1);
    // Coasting onto card 2: three frames short of the point where the strip selects it.
    const float w = static_cast<float>(carousel->item_width);
    // Negative x moves the strip on to later cards, and -w / 2 - 2 * w is the point meant above.
    // With a width of 200 the strip starts at -100 - 400 + 60 = -440, 60 units short of -500; at
    // 1200 units a second that takes 0.05 s.
    carousel->content->anchoredPosition.x = -w / 2.0f - 2.0f * w + 60.0f;
    carousel->setVelocity({-1200.0f, 0.0f});
    s.press("PlayButton");
    s.frames(3);
    // Shows that the strip really moved past card 1; without that, the name check below would
    // prove nothing.
    EXPECT_GT(carousel->selectedIndex, 1) << "the strip glided on past the card PLAY was pressed on";
    ASSERT_NE(s.bot(), nullptr);
    EXPECT_EQ(s.bot()->name, BoxingScene::opponentName(1));
}

TEST(MatchMends, AKnockOutOutsideAFightLeavesTheMatchAlone) {
    BoxingScene s;
    s.fight();
    Hero* leftover = s.bot();
    s.game->g_state = GS_MAIN_MENU; // as a menu shown over fighters still lying in the ring would
    leftover->attacked(10000.0f);
    s.frames(2);
    EXPECT_EQ(s.state(), GS_MAIN_MENU);
    EXPECT_EQ(s.game->_youWinNum, 0);
}

TEST(MatchMends, AfterAMatchTheSkinPickerShowsAFreshStandingPreviewInView) {
    BoxingScene s;
    s.fight();
    // A Handle and not a plain pointer, because the fighter is destroyed on the way home and the
    // handle then reads false.
    engine::Handle<Hero> fallen = s.player();
    s.knockOut(s.bot());
    s.press("HomeButton");
    s.frames(2);
    EXPECT_FALSE(fallen) << "leaving the fight cleared the ring";
    s.press("SkinButton");
    s.frames(60);
    Hero* preview = s.player();
    ASSERT_NE(preview, nullptr);
    EXPECT_NE(preview->heroState, DEAD);
    EXPECT_EQ(preview->hp, 100);
    const engine::Camera* camera = engine::Camera::main();
    const engine::Vector2 head = camera->worldToScreenPoint(preview->headRbd->transform()->position());
    const engine::Rect card = s.uiComponent<engine::RectTransform>("SkinPanel/Card")->screenRect();
    EXPECT_GT(head.x, 0.0f);
    // Screen x is measured from the left, so the head must lie between 0 and the card's left edge.
    EXPECT_LT(head.x, card.x) << "beside the swatch card, not behind it";
    EXPECT_GT(head.y, 0.0f);
    EXPECT_LT(head.y, 720.0f);
}

} // namespace
} // namespace match_test
