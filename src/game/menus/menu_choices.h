// The main menu's lasting choices (difficulty, rumble) and its notice of a newly unlocked opponent.
#pragma once

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "framework/core/zyn_panel.h"

namespace engine {
class GameObject;
class Text;
class Toggle;
} // namespace engine

namespace MOKADO {

class EnemyScrollRect;

/// Sits on a child of "MainMenuPanel" and answers its own buttons: "DifficultyButton" steps Easy,
/// Normal, Hard round (its `difficultyLabel` shows the level) and "RumbleButton" switches rumble;
/// both are saved in the settings file. Each time the menu shows after a win that unlocked an opponent,
/// `newOpponent` says "New opponent: No.N NAME" and the carousel rests on that card.
class MenuChoices : public ZYNPanel {
public:
    static void describe(engine::ComponentTypeBuilder<MenuChoices>& t);

    engine::Handle<engine::Text> difficultyLabel;
    engine::Handle<engine::Toggle> rumbleTog;
    engine::Handle<engine::Text> newOpponent;
    engine::Handle<EnemyScrollRect> enemyScrollRect;

    /// "EASY", "NORMAL", "HARD".
    static std::string levelLabel(int level);

protected:
    void onEnable() override;
    void ZYNUPdate() override {}
    void performAction(engine::GameObject* go) override;
    void init() override;
    void destroy() override {}

private:
    void refresh();
    void noticeUnlock();
    int seenBotIndex_ = -1; // the profile's botIndex when the menu last showed
};

} // namespace MOKADO
