// The main menu: the opponent carousel, play, the skin and arena pickers, sound and music switches.
#pragma once

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "framework/core/zyn_panel.h"

namespace engine {
class Button;
class Toggle;
} // namespace engine

class EnemyItem;

namespace MOKADO {

class EnemyScrollRect;

/// Screen "MainMenuPanel". Showing it enters GS_MAIN_MENU, sets the switches from the profile, starts
/// a random track and rebuilds the carousel. Buttons "PlayButton" (the match against the carousel's
/// card), "SkinButton", "SceneButton" (the pickers) and the toggles "SoundButton", "MusicButton" (saved
/// in the profile).
class MainMenuPnl : public ZYNPanel {
public:
    static void describe(engine::ComponentTypeBuilder<MainMenuPnl>& t);

    engine::Handle<EnemyScrollRect> enemyScrollRect;
    engine::Handle<engine::Button> playButton;
    engine::Handle<engine::Toggle> musicTog;
    engine::Handle<engine::Toggle> soundTog;
    /// Pressable only while their screens are in the scene.
    engine::Handle<engine::Button> skinButton;
    engine::Handle<engine::Button> sceneButton;
    int seletectedIndex = 0;

    // --- The carousel, as the result screens use it ------------------------------------------------
    /// The carousel's card (none without a carousel).
    EnemyItem* selectedItem() const;
    /// The carousel rests on its last card (or there is no carousel).
    bool isLastIndex() const;
    /// The carousel's next card, which seletectedIndex follows; the last card stays.
    EnemyItem* nextEnemyItem();

protected:
    void ZYNUPdate() override;
    void performAction(engine::GameObject* go) override;
    void init() override;
    void destroy() override {}

private:
    bool crowdDressed_ = false; // the crowd has its first colours
};

} // namespace MOKADO
