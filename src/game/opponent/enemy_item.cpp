/*
 * Tracks where a card sits, refreshing its local and overall position every frame from the
 * RectTransform if it has one, else from the plain Transform.
 */
#include "game/opponent/enemy_item.h"

#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

void EnemyItem::describe(engine::ComponentTypeBuilder<EnemyItem>& t) {
    t.field("enemyId", &EnemyItem::enemyId)
        .field("enemyIndex", &EnemyItem::enemyIndex)
        .field("itemScale", &EnemyItem::itemScale)
        .field("PREF_NAME", &EnemyItem::PREF_NAME)
        .field("enemyName", &EnemyItem::enemyName)
        .field("DAMP_BODY", &EnemyItem::DAMP_BODY)
        .field("DAMP_HEAD", &EnemyItem::DAMP_HEAD)
        .field("HP", &EnemyItem::HP);
}

void EnemyItem::refreshPosition() {
    // The flag is kept apart from the handle because a card without a RectTransform leaves the
    // handle empty and would otherwise search again each frame.
    if (!rectLooked_) {
        rect_ = getComponent<engine::RectTransform>();
        rectLooked_ = true;
    }
    // The UI places a card by its RectTransform; its Transform's position is not used there.
    if (const engine::RectTransform* rect = rect_.get()) {
        // The anchored position has no depth, so z comes from the Transform.
        localPos = {rect->anchoredPosition.x, rect->anchoredPosition.y, transform()->localPosition().z};
        const engine::Vector2 at = rect->frame().origin;
        pos = {at.x, at.y, 0.0f};
        return;
    }
    localPos = transform()->localPosition();
    pos = transform()->position();
}
