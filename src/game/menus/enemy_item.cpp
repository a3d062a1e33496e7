/*
 * Copies the card's local and world position into its fields on each update, so readers get the
 * values of the last update, not live ones.
 */
#include "game/menus/enemy_item.h"

#include "engine/core/transform.h"

void EnemyItem::describe(engine::ComponentTypeBuilder<EnemyItem>& t) {
    t.field("enemyId", &EnemyItem::enemyId)
        .field("enemyIndex", &EnemyItem::enemyIndex)
        .field("itemScale", &EnemyItem::itemScale)
        .field("PREF_NAME", &EnemyItem::PREF_NAME)
        .field("enemyName", &EnemyItem::enemyName);
}

void EnemyItem::update() {
    localPos = transform()->localPosition();
    pos = transform()->position();
}
