// The opponent carousel: cards from the catalogue, locks, focus, scaling, snapping and drags.
#include "menus_fixture.h"

#include "engine/assets/load_error.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/menus/enemy_scroll_rect.h"
#include "game/opponent/enemy_item.h"

#include <cmath>

namespace menus_test {

namespace {

using MOKADO::EnemyScrollRect;

/// A carousel across the screen's middle: a one-card viewport in the centre bounds the strip, the card
/// template lies inactive beside the content.
constexpr const char* Carousel =
    R"([{"name": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
  "children": [{"name": "Carousel",
    "components": [{"type": "RectTransform", "sizeDelta": [1280, 400]}, {"type": "Image", "color": [0, 0, 0, 0]},
                   {"type": "MOKADO.EnemyScrollRect", "content": "UI/Carousel/Content", "viewport": "UI/Carousel/Viewport",
                    "vertical": false, "item": "UI/Carousel/Card", "selectedClip": "tick"}],
    "children": [
      {"name": "Viewport", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}]},
      {"name": "Content", "components": [{"type": "RectTransform", "pivot": [0, 0.5]}]},
      {"name": "Card", "active": false,
       "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5]},
                      {"type": "EnemyItem"}],
       "children": [{"name": "icon", "components": [{"type": "RectTransform"}],
         "children": [
           {"name": "icon", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
            "children": [
              {"name": "NameTxt", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
              {"name": "HPTxt", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
              {"name": "DampTxt", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
              {"name": "body", "components": [{"type": "RectTransform"}],
               "children": [{"name": "head", "components": [{"type": "RectTransform"}, {"type": "Image", "color": "#808080"}]}]}]},
           {"name": "question", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]}]}]}])";

// Builds the carousel over a catalogue and runs one frame, which is when the strip reads the
// catalogue and makes its cards. The tests then drive the strip directly, by setting fields,
// calling renderScroll or placing the content by hand, and read the results back through the small
// accessors below.
class CarouselTest : public MenusTest {
protected:
    explicit CarouselTest(int botIndex = 1, const std::string& catalogue = fiveOpponents())
        : MenusTest(catalogue) {
        // Set before the first frame, since the strip opens on this opponent and locks those after
        // it.
        game->profile()->botIndex = botIndex;
        build(Carousel);
        strip = rt.find("UI/Carousel")->getComponent<EnemyScrollRect>();
        frames(1);
        content = strip->content.get();
    }

    // A null result means the card behind the handle is gone, while an index outside the strip
    // throws from at().
    EnemyItem* card(int i) const { return strip->items.at(static_cast<std::size_t>(i)).get(); }
    std::string textOf(int i, const char* name) const {
        return card(i)
            ->transform()
            ->find(std::string("icon/icon/") + name)
            ->gameObject()
            ->getComponent<engine::Text>()
            ->text();
    }
    // The face and the question mark are siblings under the card's outer icon, and a card shows
    // one or the other.
    bool faceShown(int i) const {
        return card(i)->transform()->find("icon/icon")->gameObject()->activeSelf();
    }
    bool lockShown(int i) const {
        return card(i)->transform()->find("icon/question")->gameObject()->activeSelf();
    }
    // Growth is applied to the icon inside the card, not to the card itself, so the 200-unit
    // spacing of the strip does not change with it.
    float scaleOf(int i) const { return card(i)->transform()->find("icon")->localScale().x; }
    float x() const { return content->anchoredPosition.x; }
    /// Puts the strip at scroll coordinate b (card i centred at b = 200 i) moving at `v`, then one
    /// physics step and the frame around it.
    void stepAt(float b, float v) {
        // The content's pivot is its left edge and card i's middle lies 200 i + 100 from it, hence
        // the extra 100. With b = 610 the content goes to -710, ten units past card 3's centred
        // place at -700.
        content->anchoredPosition.x = -(b + 100.0f);
        // A positive velocity moves the content to the right, so b falls and the strip heads for
        // lower cards.
        strip->setVelocity({v, 0});
        rt.system<engine::InputSystem>().newFrame();
        rt.frame(rt.fixedDeltaTime());
    }

    EnemyScrollRect* strip = nullptr;
    engine::RectTransform* content = nullptr;
};

TEST_F(CarouselTest, OneCardPerOpponentInCatalogueOrderWithItsNumbersAndHeadColour) {
    ASSERT_EQ(strip->items.size(), 5u);
    ASSERT_EQ(content->transform()->childCount(), 5);
    // Five cards, each as large as the 200 by 200 viewport, laid side by side.
    EXPECT_EQ(content->sizeDelta, (engine::Vector2{1000, 200}));
    const char* ids[] = {"a", "b", "c", "d", "e"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(card(i)->gameObject()->name(), "ITEM_" + std::to_string(i));
        EXPECT_EQ(card(i)->enemyId, ids[i]);
        EXPECT_EQ(card(i)->enemyIndex, i);
        EXPECT_EQ(card(i)->PREF_NAME, "BOT_" + std::to_string(i));
        EXPECT_EQ(card(i)->localPos.x, 200.0f * i);
        EXPECT_EQ(textOf(i, "NameTxt"), std::string("No.") + ids[i] + " Boxer " + ids[i]);
        EXPECT_EQ(textOf(i, "HPTxt"), "HP " + std::to_string(80 + 10 * i));
        // The sum of knee 10, punch 5 and kick 7; the head's 3 is left out.
        EXPECT_EQ(textOf(i, "DampTxt"), "Power 22");
        EXPECT_EQ(card(i)->getComponent<engine::RectTransform>()->sizeDelta, (engine::Vector2{200, 200}));
        // Half the card's side, so an icon grown to scale 2 just fills its card.
        EXPECT_EQ(card(i)
                      ->transform()
                      ->find("icon")
                      ->gameObject()
                      ->getComponent<engine::RectTransform>()
                      ->sizeDelta,
                  (engine::Vector2{100, 100}));
    }
    // The template's head is grey, so a colour from the store here shows that the card was painted
    // for its own opponent.
    const auto head = [this](int i) {
        return card(i)
            ->transform()
            ->find("icon/icon/body/head")
            ->gameObject()
            ->getComponent<engine::Image>()
            ->color;
    };
    EXPECT_EQ(head(0), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(head(1), engine::Color(0, 1, 0, 1));
    EXPECT_EQ(head(2), engine::Color(0, 0, 1, 1)); // 99: the last colour, as the fighter wears it
    EXPECT_EQ(head(3), engine::Color(0, 0, 1, 1));
    EXPECT_EQ(head(4), engine::Color(0, 1, 0, 1));
}

TEST_F(CarouselTest, OpensOnTheUnlockedOpponentAndLocksTheRest) {
    EXPECT_EQ(strip->selectedIndex, 1);
    EXPECT_EQ(strip->selectedItem.get(), card(1));
    EXPECT_EQ(game->selectedEnemy.get(), card(1));
    // Card 1 centred: -(200 * 1 + 100).
    EXPECT_EQ(x(), -300.0f);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(faceShown(i), i <= 1) << i;
        EXPECT_EQ(lockShown(i), i > 1) << i;
    }
}

TEST_F(CarouselTest, ShowingTheMenuAgainRelabelsItsCardsAndAnotherCatalogueSizeMakesThemAnew) {
    // Kept as a handle so that the check after renderScroll covers both that the card still exists
    // and that it is the same one.
    const engine::Handle<EnemyItem> first = strip->items.at(0);
    // Changes a record in place: the number of opponents stays at five, so only the labels have to
    // follow.
    MOKADO::EnemyData::dictionary().find("a")->hp = 55;
    strip->renderScroll();
    EXPECT_TRUE(first.get() != nullptr && first.get() == card(0)) << "the same catalogue keeps its cards";
    EXPECT_EQ(textOf(0, "HPTxt"), "HP 55");
    EXPECT_EQ(content->transform()->childCount(), 5);

    // Cutting the list from index 3 on leaves "a", "b" and "c", a count that no longer fits the
    // five cards made before.
    nlohmann::json three = nlohmann::json::parse(fiveOpponents());
    three.erase(three.begin() + 3, three.end());
    MOKADO::EnemyData::useText(three.dump(), "menus_catalogue.json");
    strip->renderScroll();
    ASSERT_EQ(strip->items.size(), 3u);
    EXPECT_EQ(content->transform()->childCount(), 3);
    EXPECT_EQ(textOf(2, "NameTxt"), "No.c Boxer c");

    // The catalogue still has three opponents here, so matching counts are not enough to keep the
    // cards: each one must also be alive.
    rt.destroyImmediate(card(1)->gameObject());
    strip->renderScroll();
    ASSERT_EQ(content->transform()->childCount(), 3) << "a lost card makes the strip anew";
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(card(i), nullptr) << i;
}

// An index outside the catalogue is clamped to its nearest end: 9 becomes card 4 at -(800 + 100) =
// -900, and -2 becomes card 0 at -100.
TEST_F(CarouselTest, FocusCentresTheSelectedCardWithinTheCatalogue) {
    struct Case {
        int botIndex, card;
        float x;
    };
    for (const Case c : {Case{3, 3, -700}, Case{0, 0, -100}, Case{9, 4, -900}, Case{-2, 0, -100}}) {
        SCOPED_TRACE(c.botIndex);
        game->profile()->botIndex = c.botIndex;
        strip->selectedIndex = c.botIndex;
        strip->renderScroll();
        EXPECT_EQ(content->transform()->childCount(), 5); // the old cards are gone at once
        EXPECT_EQ(strip->selectedIndex, c.card);
        EXPECT_EQ(strip->lastDragIndex, c.card);
        EXPECT_EQ(x(), c.x);
        EXPECT_EQ(game->selectedEnemy.get(), card(c.card));
    }
}

// Card 3 is centred at b = 600 and its window reaches less than 25 to either side, so 610 is
// inside and 625 is not. Inside it, a slow strip snaps and a fast one is selected but rolls on.
// Outside it, a slow strip is pushed at 500 towards the nearer card, while one already moving at
// 400 is left to coast.
TEST_F(CarouselTest, APhysicsStepSnapsPushesOrLetsTheStripCoast) {
    struct Case {
        const char* what;
        float b, v;
        int lastSnap;
        float x;      // content x after the step (NAN: not snapped)
        int selected; // selectedIndex after
        int sign;     // velocity's sign after
        int sounds;
    };
    const Case cases[] = {
        {"in card 3's window, slow, from elsewhere", 610, 200, 1, -700, 3, 0, 1},
        {"in card 3's window, slow, already there", 610, 200, 3, -700, 3, 0, 0},
        {"in the window, moving left", 590, -450, 1, -700, 3, 0, 1},
        {"coasting fast through the window", 610, 600, 1, NAN, 3, 1, 0},
        {"halfway between 3 and 4: back to 3", 700, 100, 1, NAN, 1, 1, 0},
        {"just past halfway: on to 4", 701, 100, 1, NAN, 1, -1, 0},
        {"at the window's edge: nothing selected", 625, 100, 1, NAN, 1, 1, 0},
        {"between cards at a middling speed", 650, 400, 1, NAN, 1, 1, 0},
        {"at rest in a window: selected, not snapped", 610, 0, 1, -710, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        strip->selectedIndex = 1;
        strip->renderScroll();
        // Must follow renderScroll, which sets lastDragIndex to the selected card. The sound
        // depends on it: a snap onto the card already recorded here is silent.
        strip->lastDragIndex = c.lastSnap;
        // Plays add up over the whole test, so each case counts only the difference.
        const int before = plays("tick");
        stepAt(c.b, c.v);
        if (!std::isnan(c.x)) {
            EXPECT_EQ(x(), c.x);
        }
        EXPECT_EQ(strip->selectedIndex, c.selected);
        EXPECT_EQ(game->selectedEnemy.get(), card(c.selected));
        const float v = strip->velocity().x;
        EXPECT_EQ(v > 0 ? 1 : v < 0 ? -1 : 0, c.sign) << v;
        // Picks out the pushed rows, which start at 100; those that coast at 400 and 600 are
        // skipped. The bound is below 500 because the speed may already have dropped a little when
        // it is read.
        if (c.sign != 0 && std::fabs(c.v) <= 300) {
            EXPECT_GT(std::fabs(v), 450.0f); // pushed at 500
        }
        EXPECT_EQ(plays("tick") - before, c.sounds);
    }
}

// The scale is 2 at the middle and falls by 1 over 100 units: at b = 250 card 1 is 50 away and
// shows 1.5, while card 2 is 150 away and stays at 1. Before the first card there is no falling
// off, so at b = -40 card 0 still shows 2, not 1.6.
TEST_F(CarouselTest, TheCardNearestTheMiddleGrowsToTwiceItsSize) {
    struct Case {
        float b;
        int card;
        float scale;
    };
    for (const Case c : {Case{300, 1, 1}, Case{300, 2, 1}, Case{250, 1, 1.5f}, Case{250, 2, 1},
                         Case{400, 2, 2}, Case{400, 3, 1}, Case{0, 0, 2}, Case{-40, 0, 2}}) {
        SCOPED_TRACE(c.b);
        stepAt(c.b, 0);
        EXPECT_FLOAT_EQ(scaleOf(c.card), c.scale) << c.card;
    }
}

TEST_F(CarouselTest, NextEnemyItemAdvancesWithoutMovingTheStripAndStopsAtTheLast) {
    EXPECT_EQ(strip->nextEnemyItem(), card(2));
    EXPECT_EQ(strip->selectedIndex, 2);
    EXPECT_EQ(strip->lastDragIndex, 2);
    EXPECT_EQ(game->selectedEnemy.get(), card(2));
    // Still centred on card 1 although card 2 is selected; the strip catches up at the next
    // renderScroll.
    EXPECT_EQ(x(), -300.0f);
    EXPECT_FALSE(strip->isLastIndex());
    // Moves on to card 3, so the next call reaches card 4, the last, and the one after that stays
    // there.
    strip->nextEnemyItem();
    EXPECT_EQ(strip->nextEnemyItem(), card(4));
    EXPECT_TRUE(strip->isLastIndex());
    EXPECT_EQ(strip->nextEnemyItem(), card(4));
    EXPECT_EQ(strip->selectedIndex, 4);
    strip->renderScroll(); // the menu shown again centres the advanced card
    EXPECT_EQ(x(), -900.0f);
}

/// Real pointers on the screen: the strip's middle is the screen's middle.
class CarouselDragTest : public CarouselTest {
protected:
    engine::InputSystem& input = rt.system<engine::InputSystem>();

    void pointerFrame() { rt.frame(Frame); }
    /// Drags from the middle by `dx` in `steps` frames, holds still for `hold` frames, and lets go.
    void swipe(float dx, int steps, int pointer = 0, int hold = 0) {
        const engine::Vector2 from{640, 360};
        input.newFrame();
        input.pointerDown(pointer, from);
        pointerFrame();
        for (int i = 1; i <= steps; ++i) {
            input.newFrame();
            input.pointerMove(
                pointer, from + engine::Vector2{dx * static_cast<float>(i) / static_cast<float>(steps), 0});
            pointerFrame();
        }
        for (int i = 0; i < hold; ++i) {
            input.newFrame();
            pointerFrame();
        }
        input.newFrame();
        input.pointerUp(pointer, from + engine::Vector2{dx, 0});
        pointerFrame();
    }
    /// Frames until the strip rests, at most ten seconds.
    void settle() {
        // The cap turns a strip that never rests into a failed check instead of an endless loop.
        for (int i = 0; i < 600 && strip->velocity() != engine::Vector2{}; ++i)
            frames(1);
        frames(2);
    }
};

TEST_F(CarouselDragTest, ASwipeComesToRestOnTheNearestCardWithOneSound) {
    struct Case {
        float dx;
        int steps, hold;
        int card;
    };
    // From card 1: a short pull comes back, a longer one held still reaches the next card, a quick
    // one travels on, a flick goes to the end, and pulls past either end spring back onto the end cards.
    for (const Case c :
         {Case{-60, 12, 0, 1}, Case{-160, 12, 20, 2}, Case{-160, 12, 0, 3}, Case{-420, 6, 0, 4},
          Case{300, 6, 0, 0}, Case{-2000, 10, 0, 4}, Case{-2000, 10, 30, 4}}) {
        SCOPED_TRACE(c.dx);
        // Every case starts again from card 1, which also makes card 1 the last one snapped to.
        strip->selectedIndex = 1;
        strip->renderScroll();
        const int before = plays("tick");
        // A pull of -60 takes b from 200 to 260, nearer card 1 than card 2. One of -160 reaches
        // 360, past the halfway point at 300, so held still it settles on card 2, but let go while
        // moving it carries on to card 3.
        swipe(c.dx, c.steps, 0, c.hold);
        settle();
        EXPECT_EQ(strip->velocity(), (engine::Vector2{}));
        EXPECT_EQ(strip->selectedIndex, c.card);
        EXPECT_EQ(x(), -100.0f - 200.0f * c.card);
        EXPECT_EQ(game->selectedEnemy.get(), card(c.card));
        EXPECT_FLOAT_EQ(scaleOf(c.card), 2.0f);
        // Coming back to card 1 is silent because it was already the recorded card. Any other card
        // sounds once, however many were passed on the way.
        EXPECT_EQ(plays("tick") - before, c.card == 1 ? 0 : 1);
    }
}

TEST_F(CarouselDragTest, ASecondFingerNeitherMovesTheStripNorStopsTheFirst) {
    input.newFrame();
    input.pointerDown(0, {640, 360});
    pointerFrame();
    input.newFrame();
    input.pointerMove(0, {600, 360});
    pointerFrame();
    // Measured rather than worked out, so the checks below see only what happens after the second
    // finger lands.
    const float afterFirst = x();
    input.newFrame();
    input.pointerDown(1, {900, 360});
    pointerFrame();
    for (int i = 1; i <= 5; ++i) {
        input.newFrame();
        input.pointerMove(1, {900.0f - 40.0f * i, 360});
        pointerFrame();
    }
    EXPECT_EQ(x(), afterFirst);
    input.newFrame();
    input.pointerUp(1, {700, 360});
    pointerFrame();
    // The strip still belongs to finger 0 after finger 1 has come and gone.
    EXPECT_EQ(strip->pid, 0);
    input.newFrame();
    input.pointerMove(0, {560, 360});
    pointerFrame();
    // Exactly the 40 units finger 0 moved, from 600 to 560; nothing of finger 1's 200 was saved
    // up.
    EXPECT_FLOAT_EQ(x(), afterFirst - 40.0f);
    EXPECT_TRUE(strip->onDragFlag);
    input.newFrame();
    input.pointerUp(0, {560, 360});
    pointerFrame();
    // -100 stands for no finger, so the next one down can take the strip.
    EXPECT_EQ(strip->pid, -100);
    EXPECT_FALSE(strip->onDragFlag);
}

TEST_F(CarouselDragTest, DraggingShowsTheLocksOfANewlyUnlockedOpponent) {
    // renderScroll is not called after this, so the drag itself has to refresh the locks.
    game->profile()->botIndex = 3; // won meanwhile
    swipe(-30, 3);
    EXPECT_TRUE(faceShown(3));
    EXPECT_FALSE(lockShown(3));
    EXPECT_TRUE(lockShown(4));
}

class BrokenCatalogueTest : public MenusTest {
protected:
    // An empty list is valid JSON, but the catalogue refuses it when it is read, not when it is
    // handed over here.
    BrokenCatalogueTest() : MenusTest("[]") {}
};

// A catalogue that cannot be read ends the run at the end of the frame that first reads it.
TEST_F(BrokenCatalogueTest, StopsTheFrameThatReadsItAndLeavesTheStripEmpty) {
    game->profile()->botIndex = 0;
    // Outside the EXPECT_THROW on purpose: building the objects must succeed, and only the frame
    // may fail.
    build(Carousel);
    auto* strip = rt.find("UI/Carousel")->getComponent<EnemyScrollRect>();
    EXPECT_THROW(frames(1), engine::LoadError);
    EXPECT_TRUE(strip->items.empty());
    EXPECT_EQ(strip->selectedItem.get(), nullptr);
    // With no cards there is nothing to advance to, and isLastIndex is true so that a caller
    // stepping through opponents stops.
    EXPECT_EQ(strip->nextEnemyItem(), nullptr);
    EXPECT_TRUE(strip->isLastIndex());
}

} // namespace

} // namespace menus_test
