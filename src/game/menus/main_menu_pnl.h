// The main menu: the opponent to fight, play, the skin and arena pickers, sound and music switches.
#pragma once

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "framework/core/zyn_panel.h"

namespace engine {
class Button;
class Text;
class Toggle;
} // namespace engine

class EnemyItem;

namespace MOKADO {

/// Screen "MainMenuPanel". Showing it enters GS_MAIN_MENU, sets the switches from the profile and starts
/// a random track. Buttons "PlayButton" (the match against the chosen opponent), "SkinButton",
/// "SceneButton" (the pickers) and the toggles "SoundButton", "MusicButton" (saved in the profile).
///
/// The chosen opponent is one card, `enemyItem`, that the menu moves through the catalogue; the
/// operations under "Opponent choice" are all the rest of the game asks of that choice.
class MainMenuPnl : public ZYNPanel {
public:
    static void describe(engine::ComponentTypeBuilder<MainMenuPnl>& t);

    engine::Handle<EnemyItem> enemyItem;
    engine::Handle<engine::Button> playButton;
    engine::Handle<engine::Toggle> musicTog;
    engine::Handle<engine::Toggle> soundTog;
    engine::Handle<engine::Text> opponentTxt; // the chosen opponent's name
    /// Pressable only while their screens are in the scene.
    engine::Handle<engine::Button> skinButton;
    engine::Handle<engine::Button> sceneButton;
    int seletectedIndex = 0;

    // --- Opponent choice ---------------------------------------------------------------------------
    /// The chosen card, set to its catalogue entry (the newest unlocked one the first time).
    EnemyItem* selectedItem();
    /// The chosen card's place in the catalogue.
    int selectedIndex() const;
    /// The chosen card is the catalogue's last opponent.
    bool isLastIndex() const;
    /// Moves the choice one opponent on (not past the last) and returns the card.
    EnemyItem* nextEnemyItem();
    /// Shows the chosen opponent again.
    void renderScroll();

protected:
    void ZYNUPdate() override;
    void performAction(engine::GameObject* go) override;
    void init() override;
    void destroy() override {}

private:
    void choose(int index);
    bool chosen_ = false;
};

} // namespace MOKADO
