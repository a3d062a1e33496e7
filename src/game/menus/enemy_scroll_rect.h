// The main menu's strip of opponent cards: one per catalogue record, snapping onto the nearest card.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/ui/scroll_rect.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class EnemyItem;

namespace MOKADO {

/// Card i sits at (i × item_width, 0) inside the content; the content is centred on card i when its
/// x is −item_width / 2 − i × item_width. The card nearest the middle grows up to MAX_SCALE_ITEM times;
/// when a swipe slows down the strip snaps onto the card in reach, playing `selectedClip` when that
/// card is not the one it last rested on. Cards beyond the profile's botIndex show their lock.
///
/// The content is the ScrollRect's `content` (or else the child named "Content"); for the elastic ends
/// to stop on the first and last card, the viewport should be one card wide and centred. Every card,
/// and so the selected one, is rebuilt by renderScroll(): keep handles, not pointers, to them.
class EnemyScrollRect : public engine::ScrollRect {
public:
    static void describe(engine::ComponentTypeBuilder<EnemyScrollRect>& t);

    static constexpr int MAX_SCALE_ITEM = 2;
    /// The card template, copied once per opponent; it carries an EnemyItem.
    engine::Handle<engine::GameObject> item;
    int item_height = 200;
    int item_width = 200;
    std::vector<engine::Handle<EnemyItem>> items;
    /// The card of the last snap, focus or advance: a snap elsewhere plays the sound.
    int lastDragIndex = 0;
    /// Between the first movement of a drag and its end.
    bool onDragFlag = false;
    /// From a drag's end until the strip snaps: a finger that stopped before it let go leaves the
    /// strip at rest between cards, and it must still settle onto one.
    bool letGo = false;
    /// The pointer of the drag in progress, -100 when none.
    int pid = -100;
    engine::AudioClipPtr selectedClip;
    int selectedIndex = 0;
    engine::Handle<EnemyItem> selectedItem;

    /// Lays out and labels a card per catalogue record and centres the selected one. The cards are
    /// copied from the template only when the strip does not already hold one per record: showing
    /// the menu again relabels the cards it has.
    void renderScroll();
    /// Selects the next card, if there is one, without moving the strip; returns the selected card.
    EnemyItem* nextEnemyItem();
    bool isLastIndex() const;

    void onBeginDrag(engine::PointerEventData& eventData) override;
    void onDrag(engine::PointerEventData& eventData) override;
    void onEndDrag(engine::PointerEventData& eventData) override;

protected:
    void start() override;
    /// Scaling, selection and snapping.
    void fixedUpdate() override;

private:
    int count() const { return static_cast<int>(items.size()); }
    engine::RectTransform* contentRect();
    /// Whether `holder` holds exactly the `n` cards of `items`, in order.
    bool cardsIntact(engine::Transform* holder, int n) const;
    engine::Transform* scaleChild(int index) const;
    void setScale(int index, float scale) const;
    /// Selects card `index` and makes it the match's chosen opponent.
    void select(int index);
    void focusOnPastEnemyIndex();
    void refreshQuestIcon();
};

} // namespace MOKADO
