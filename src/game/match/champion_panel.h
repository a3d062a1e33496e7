// The champion screen: shown once, when the last opponent of the catalogue is beaten for the first time.
#pragma once

#include "framework/core/zyn_panel.h"

namespace MOKADO {

class Game;

/// Screen "ChampionPanel", in the place of the win screen (the match state is GS_WIN_MATCH all the
/// same). "ContinueButton" goes to the main menu.
class ChampionPanel : public ZYNPanel {
public:
    /// Whether the match just won crowns the player: its opponent is the catalogue's last and the
    /// settings have not seen it beaten yet. Changes nothing.
    static bool crownsChampion(const Game& game);
    /// The settings now say the last opponent has been beaten, and are saved.
    static void crown();

protected:
    void ZYNUPdate() override {}
    void performAction(engine::GameObject* go) override;
    void init() override {}
    void destroy() override {}
};

} // namespace MOKADO
