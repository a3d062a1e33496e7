/*
 * Builds the strip of opponent cards and keeps the card in focus as the game's opponent. start()
 * takes the profile's progress as the wanted index and renderScroll() makes, fills and places the
 * cards, then rests the strip on that index. The drag handlers record which pointer holds the
 * strip and when it is released; fixedUpdate() reads those flags, sizes the cards near the focus,
 * selects the one in the window and ends a release with a snap. Positions follow one rule: the
 * strip rests on card i at x = -(half + i * width).
 */
#include "game/menus/enemy_scroll_rect.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/core/zyn_audio.h"
#include "framework/core/zyn_log.h"
#include "game/fighter/skin_stores.h"
#include "game/match/game.h"
#include "game/match/profile.h"
#include "game/opponent/enemy_data.h"
#include "game/opponent/enemy_item.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace MOKADO {

namespace {

// Value of pid while no pointer holds the strip.
constexpr int NoPointer = -100;
/// Half the width of the window around a card's place in which the strip selects and snaps onto it.
constexpr float SnapWindow = 25.0f;
/// Above this speed the released strip coasts on; at or below it, it snaps once in a card's window.
constexpr float CoastSpeed = 500.0f;
/// At or below this speed outside any window, the strip is pushed on at PushSpeed.
constexpr float SlowSpeed = 300.0f;
// Must not exceed CoastSpeed: fixedUpdate() leaves faster strips alone, so a quicker push could
// run through a window without a snap.
constexpr float PushSpeed = 500.0f;

/// The first descendant of `root` (or `root` itself) named `name`, depth first.
engine::Transform* findNamed(engine::Transform* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->gameObject()->name() == name) return root;
    for (engine::Transform* child : root->children())
        if (engine::Transform* found = findNamed(child, name)) return found;
    return nullptr;
}

// A template without that child, or whose child has no Text, is left as it is, so cards need not
// have every label.
void setText(engine::Transform* root, const std::string& name, std::string text) {
    if (engine::Transform* t = findNamed(root, name))
        if (auto* label = t->gameObject()->getComponent<engine::Text>()) label->setText(std::move(text));
}

void setSize(engine::GameObject* go, float width, float height) {
    if (auto* rect = go->getComponent<engine::RectTransform>()) {
        rect->setSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
        rect->setSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    }
}

int unlockedIndex() {
    const Game* game = Game::inst.get();
    return game && game->profile() ? game->profile()->botIndex : 0;
}

} // namespace

void EnemyScrollRect::describe(engine::ComponentTypeBuilder<EnemyScrollRect>& t) {
    describeCommon(t);
    t.field("item", &EnemyScrollRect::item)
        .field("item_height", &EnemyScrollRect::item_height, engine::FieldRange{1.0, 1.0e5})
        .field("item_width", &EnemyScrollRect::item_width, engine::FieldRange{1.0, 1.0e5})
        .field("selectedClip", &EnemyScrollRect::selectedClip);
}

void EnemyScrollRect::start() {
    // Set before the cards exist, and perhaps past the last one; focusOnPastEnemyIndex() clamps it
    // at the end of renderScroll().
    selectedIndex = unlockedIndex();
    renderScroll();
}

engine::RectTransform* EnemyScrollRect::contentRect() {
    if (!content)
        if (engine::Transform* strip = transform()->find("Content"))
            content = strip->gameObject()->getComponent<engine::RectTransform>();
    return content.get();
}

// The index is not checked, so callers keep it within items. A lost card or a missing child gives
// null.
engine::Transform* EnemyScrollRect::scaleChild(int index) const {
    const EnemyItem* card = items[static_cast<std::size_t>(index)].get();
    return card ? card->transform()->find(card->itemScale) : nullptr;
}

void EnemyScrollRect::setScale(int index, float scale) const {
    if (engine::Transform* t = scaleChild(index)) t->setLocalScale({scale, scale, scale});
}

// Needs an index within items. The strip's own selection changes in any state, the game's opponent
// just outside the two init states.
void EnemyScrollRect::select(int index) {
    selectedIndex = index;
    selectedItem = items[static_cast<std::size_t>(index)];
    // Once PLAY has chosen, a strip still gliding onto another card must not change the opponent.
    if (Game* game = Game::inst.get();
        game && game->g_state != GS_MATCH_INIT && game->g_state != GS_ROUND_INIT)
        game->selectedEnemy = selectedItem;
}

void EnemyScrollRect::renderScroll() {
    engine::RectTransform* strip = contentRect();
    if (!strip) {
        runtime().log(engine::LogLevel::Warning,
                      "EnemyScrollRect on \"" + gameObject()->path() + "\": no content to hold the cards");
        return;
    }
    const std::vector<std::string> keys = EnemyData::keys();
    EnemyDictionary& dic = EnemyData::dictionary();
    const int n = static_cast<int>(keys.size());
    const int w = item_width, h = item_height;

    strip->setSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, static_cast<float>(n * w));
    strip->setSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, static_cast<float>(h));
    engine::Transform* holder = strip->transform();
    // Intact cards are kept and just filled again below, so calling this again refreshes them
    // without new objects.
    if (!cardsIntact(holder, n)) {
        // Sized to n even when there is no template: the loops below index items up to n and skip
        // empty handles.
        items.assign(static_cast<std::size_t>(n), {});
        while (holder->childCount() > 0) {
            engine::GameObject* old = holder->getChild(holder->childCount() - 1)->gameObject();
            old->transform()->setParent(nullptr);
            runtime().destroyImmediate(old);
        }
        for (int i = 0; i < n && item; ++i) {
            engine::GameObject* card = runtime().instantiate(*item, holder);
            card->setActive(true);
            card->setName("ITEM_" + std::to_string(i));
            items[static_cast<std::size_t>(i)] = card->getComponent<EnemyItem>();
        }
    }

    const std::vector<engine::Color>* colors = ColorStore::inst ? &ColorStore::inst->colors : nullptr;
    for (int i = 0; i < n; ++i) {
        EnemyItem* card = items[static_cast<std::size_t>(i)].get();
        const EnemyModel* record = dic.find(keys[static_cast<std::size_t>(i)]);
        if (!card || !record) continue;
        engine::GameObject* go = card->gameObject();
        // With a width of 200, card 2 sits at 400; fixedUpdate() counts on this spacing.
        const engine::Vector2 place{static_cast<float>(i * w), 0.0f};
        if (auto* rect = go->getComponent<engine::RectTransform>())
            rect->anchoredPosition = place;
        else
            card->transform()->setLocalPosition(place);
        card->enemyIndex = i;
        card->PREF_NAME = "BOT_" + std::to_string(i);
        setSize(go, static_cast<float>(w), static_cast<float>(h));
        if (engine::Transform* icon = card->transform()->find(card->itemScale))
            setSize(icon->gameObject(), static_cast<float>(w / 2), static_cast<float>(h / 2));
        card->transform()->setLocalScale({1, 1, 1});
        setText(card->transform(), "NameTxt", "No." + record->id + " " + record->name);
        // Each win opens the next card: a locked one says whom to beat.
        if (i > 0)
            setText(card->transform(), "Locked",
                    "Beat No." + keys[static_cast<std::size_t>(i - 1)] + " to unlock");
        card->enemyId = record->id;
        setText(card->transform(), "HPTxt", "HP " + std::to_string(record->hp));
        setText(card->transform(), "DampTxt", "Power " + std::to_string(record->power()));
        // As the fighter wears it: past the end is the last colour, below 0 the template's own.
        if (colors && !colors->empty() && record->colorIdx >= 0)
            if (engine::Transform* head = findNamed(card->transform(), "head"))
                if (auto* image = head->gameObject()->getComponent<engine::Image>())
                    image->color = (*colors)[static_cast<std::size_t>(
                        std::min<int>(record->colorIdx, static_cast<int>(colors->size()) - 1))];
        card->refreshPosition();
    }
    if (n > 0) {
        // Card 0 is a first choice; focusOnPastEnemyIndex() below replaces selectedItem with the
        // card at the clamped index.
        selectedItem = items[0];
        if (Game* game = Game::inst.get()) game->selectedEnemy = selectedItem;
    }
    refreshQuestIcon();
    focusOnPastEnemyIndex();
}

// No keys count as not intact, so that cards left from before are cleared. The order is compared
// too, because items and children share their indices.
bool EnemyScrollRect::cardsIntact(engine::Transform* holder, int n) const {
    if (n == 0 || count() != n || holder->childCount() != n) return false;
    for (int i = 0; i < n; ++i) {
        const EnemyItem* card = items[static_cast<std::size_t>(i)].get();
        if (!card || holder->getChild(i) != card->transform()) return false;
    }
    return true;
}

void EnemyScrollRect::refreshQuestIcon() {
    const int unlocked = unlockedIndex();
    for (int i = 0; i < count(); ++i) {
        engine::Transform* holder = scaleChild(i);
        if (!holder) continue;
        // Progress 2 opens cards 0 to 2; card 3 and later show their "question" child.
        const bool open = unlocked >= i;
        // The face is the "icon" inside the scaled child, not the scaled child itself.
        for (engine::Transform* child : holder->children()) {
            if (child->gameObject()->name() == "icon") child->gameObject()->setActive(open);
            if (child->gameObject()->name() == "question") child->gameObject()->setActive(!open);
        }
    }
}

void EnemyScrollRect::focusOnPastEnemyIndex() {
    const int n = count();
    engine::RectTransform* strip = contentRect();
    if (n == 0 || !strip) return;
    // The profile's index is not checked against the catalogue: rest on the nearest card there is.
    selectedIndex = std::clamp(selectedIndex, 0, n - 1);
    // For width 200 and index 2 this is -100 - 400 = -500, from which fixedUpdate() gets back 500
    // - 100 = 400, the place of card 2.
    strip->anchoredPosition.x = static_cast<float>(-(item_width / 2) - selectedIndex * item_width);
    stopMovement();
    // Marks the card as already reached, so the snap in fixedUpdate() plays no sound for it.
    lastDragIndex = selectedIndex;
    select(selectedIndex);
}

EnemyItem* EnemyScrollRect::nextEnemyItem() {
    const int n = count();
    if (n == 0 || selectedIndex >= n - 1) return selectedItem.get();
    // A negative index, such as one from an unchecked profile, moves to card 0.
    selectedIndex = std::max(selectedIndex + 1, 0);
    lastDragIndex = selectedIndex;
    select(selectedIndex);
    return selectedItem.get();
}

bool EnemyScrollRect::isLastIndex() const {
    // With no cards the bound is -1, so index 0 already counts as last.
    return selectedIndex >= count() - 1;
}

void EnemyScrollRect::onBeginDrag(engine::PointerEventData& eventData) {
    // A second finger neither takes the strip over nor stops the first one's drag.
    if (pid != NoPointer) return;
    pid = eventData.pointerId;
    letGo = false;
    ScrollRect::onBeginDrag(eventData);
}

void EnemyScrollRect::onDrag(engine::PointerEventData& eventData) {
    if (eventData.pointerId == pid) ScrollRect::onDrag(eventData);
    // Once per drag, at its first move, so that progress made since the last refresh shows.
    if (!onDragFlag) refreshQuestIcon();
    onDragFlag = true;
}

void EnemyScrollRect::onEndDrag(engine::PointerEventData& eventData) {
    if (pid != NoPointer && eventData.pointerId != pid) return;
    pid = NoPointer;
    ScrollRect::onEndDrag(eventData);
    ZYNLog::log("OnEndDrag");
    onDragFlag = false;
    // A strip let go without speed has velocity 0, which fixedUpdate() otherwise takes as at rest;
    // this flag makes it snap all the same.
    letGo = true;
}

void EnemyScrollRect::fixedUpdate() {
    const int n = count();
    engine::RectTransform* strip = contentRect();
    if (n == 0 || !strip) return;
    const float x = strip->anchoredPosition.x;
    if (ZYNLog::enableFlg)
        ZYNLog::log("Content: " + std::to_string(x) + ", velocity.x:" + std::to_string(velocity().x));
    const int half = item_width / 2;
    const float w = static_cast<float>(item_width);
    // Strip position in card places: at width 200, x = -500 gives b = 400, which is card 2.
    const float b = std::fabs(x) - static_cast<float>(half);

    const auto scaleAt = [&](int k) {
        const EnemyItem* card = items[static_cast<std::size_t>(k)].get();
        const float at = card ? card->localPos.x : static_cast<float>(k) * w;
        // The size falls by 1 for half a card width of distance, down to no less than 1: at a
        // quarter width it is MAX_SCALE_ITEM - 0.5.
        return std::max(static_cast<float>(MAX_SCALE_ITEM) - 2.0f * std::fabs(b - at) / w, 1.0f);
    };
    for (int c = 0; c + 1 < n; ++c) {
        if (static_cast<float>(c) * w <= b && b < static_cast<float>(c + 1) * w) {
            setScale(c, scaleAt(c));
            setScale(c + 1, scaleAt(c + 1));
            break;
        }
        setScale(c, 1.0f);
        // Short of card 0, as at x = -60 with width 200 where b = -40, no pair matches, so the
        // first card is held at full size.
        if (x + static_cast<float>(half) > 0.0f) setScale(0, static_cast<float>(MAX_SCALE_ITEM));
    }

    const auto inWindow = [&](int i) {
        const float at = static_cast<float>(i) * w;
        return at - SnapWindow < b && b < at + SnapWindow;
    };
    // This runs before the returns below, so the selection follows the strip during a drag or a
    // fast coast too.
    for (int i = 0; i < n; ++i)
        if (inWindow(i) && i != selectedIndex) select(i);

    if (onDragFlag) return;
    const engine::Vector2 v = velocity();
    // Speed 0 without a pending release means the strip has already settled; going on would snap
    // it again in each step.
    if (std::fabs(v.x) > CoastSpeed || (v.x == 0.0f && !letGo)) return;
    for (int i = 0; i < n; ++i) {
        if (!inWindow(i)) continue;
        select(i);
        // The sound plays for a change of card, not when the strip falls back onto the same one.
        if (lastDragIndex != i) {
            lastDragIndex = i;
            if (ZYNAudio* audio = ZYNAudio::inst.get(); audio && selectedClip) audio->play(selectedClip);
        }
        setScale(i, static_cast<float>(MAX_SCALE_ITEM));
        strip->anchoredPosition = {static_cast<float>(-(i * item_width) - half), strip->anchoredPosition.y};
        stopMovement();
        // Ends the release, so the next step returns at the speed test.
        letGo = false;
        return;
    }
    if (std::fabs(v.x) > SlowSpeed) return;
    // Past either end card the scroll view's spring brings the strip back: a push would fight it.
    if (b < 0.0f || b > static_cast<float>(n - 1) * w) return;
    int j = 0;
    for (int k = 0; k + 1 < n; ++k)
        if (static_cast<float>(k) * w < b && b < static_cast<float>(k + 1) * w) {
            j = k;
            break;
        }
    const float towardsNext = std::fabs(static_cast<float>(j + 1) * w - b);
    const float towardsThis = std::fabs(static_cast<float>(j) * w - b);
    // A negative speed moves the strip left and raises b. At width 200 and b = 330, j is 1, card 2
    // is 70 away and card 1 is 130, so it goes left; a tie goes back to card j.
    setVelocity({towardsNext < towardsThis ? -PushSpeed : PushSpeed, v.y});
}

} // namespace MOKADO
