// One opponent's card: which catalogue record it stands for and where it sits in the strip.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"

#include <string>

namespace engine {
class RectTransform;
}

/// The match reads the selected card's `enemyId` to choose the opponent, and its `enemyIndex` when it
/// unlocks the next one. The carousel scales the child named `itemScale` and reads `localPos`.
class EnemyItem : public engine::Component {
public:
    static void describe(engine::ComponentTypeBuilder<EnemyItem>& t);

    int DAMP_BODY = 2;
    int DAMP_HEAD = 5;
    int HP = 100;
    std::string PREF_NAME = "BOT_0";
    std::string enemyId;
    int enemyIndex = 0;
    std::string enemyName = "Enemy";
    std::string itemScale = "icon"; // the child that is scaled and holds the lock icons
    /// Where the card sits in its parent: the anchored position of a UI card, else the local position.
    engine::Vector3 localPos{};
    /// The card's pivot in canvas units for a UI card, else its world position.
    engine::Vector3 pos{};

    /// Copies the card's current place into `localPos` and `pos`, as each frame does.
    void refreshPosition();

protected:
    void update() override { refreshPosition(); }

private:
    // Found on the first refresh, which may come before the card is ever active: every card refreshes
    // every frame.
    engine::Handle<engine::RectTransform> rect_;
    bool rectLooked_ = false;
};
