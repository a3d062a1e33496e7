/*
 * Keeps the menu's difficulty label and rumble switch in step with the settings and announces a
 * newly unlocked opponent. Each enabling refreshes the controls, then compares the profile's
 * botIndex with seenBotIndex_, the value from the previous look. A press changes one setting,
 * saves and refreshes. The unlock only writes the carousel's selectedIndex, so it has to come
 * before the carousel is laid out.
 */
#include "game/menus/menu_choices.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/match/game.h"
#include "game/match/player_settings.h"
#include "game/match/profile.h"
#include "game/menus/enemy_scroll_rect.h"
#include "game/opponent/enemy_data.h"

#include <array>
#include <string>

namespace MOKADO {

void MenuChoices::describe(engine::ComponentTypeBuilder<MenuChoices>& t) {
    t.field("difficultyLabel", &MenuChoices::difficultyLabel)
        .field("rumbleTog", &MenuChoices::rumbleTog)
        .field("newOpponent", &MenuChoices::newOpponent)
        .field("enemyScrollRect", &MenuChoices::enemyScrollRect);
}

std::string MenuChoices::levelLabel(int level) {
    static const std::array<const char*, 3> labels{"EASY", "NORMAL", "HARD"};
    // A level outside 0 to 2, such as -1 or 3, gives an empty label instead of reading past the
    // array.
    return level >= 0 && level < static_cast<int>(labels.size()) ? labels[static_cast<std::size_t>(level)]
                                                                 : "";
}

void MenuChoices::init() {
    refresh();
    // The scene's first showing may come before the game has read the profile: start counting here.
    const Game* game = Game::inst.get();
    // Only while still -1: a count already taken by noticeUnlock() must stay.
    if (seenBotIndex_ < 0 && game && game->profile()) seenBotIndex_ = game->profile()->botIndex;
}

void MenuChoices::onEnable() {
    refresh();
    noticeUnlock();
}

void MenuChoices::refresh() {
    const PlayerSettings* settings = PlayerSettings::live.get();
    if (engine::Text* label = difficultyLabel.get())
        label->setText(levelLabel(static_cast<int>(PlayerSettings::effectiveDifficulty())));
    // Without notifying: the toggle's handler would save what was just read.
    if (engine::Toggle* rumble = rumbleTog.get(); rumble && settings)
        rumble->setIsOnWithoutNotify(settings->rumbleOn);
}

void MenuChoices::noticeUnlock() {
    const Game* game = Game::inst.get();
    const Profile* profile = game ? game->profile() : nullptr;
    engine::Text* notice = newOpponent.get();
    // Hidden first, so that each early return below leaves no old notice on screen.
    if (notice) notice->gameObject()->setActive(false);
    if (!profile) return;
    const int unlocked = profile->botIndex;
    // Seen 2 and now 3 means card 3 is new. A seen value of -1 means nothing has been counted yet,
    // so the first reading is never announced.
    const bool fresh = seenBotIndex_ >= 0 && unlocked > seenBotIndex_;
    // Moved on before the range check, so one unlock is announced once.
    seenBotIndex_ = unlocked;
    const std::vector<std::string> ids = EnemyData::keys();
    // botIndex can pass the last record: with 5 records, a botIndex of 5 names no card.
    if (!fresh || unlocked >= static_cast<int>(ids.size())) return;
    // The menu rebuilds the carousel right after this, centred on its selected card.
    if (EnemyScrollRect* carousel = enemyScrollRect.get()) carousel->selectedIndex = unlocked;
    const std::string& id = ids[static_cast<std::size_t>(unlocked)];
    const EnemyModel* model = EnemyData::dictionary().find(id);
    if (notice) {
        notice->setText("New opponent: No." + id + " " + (model ? model->name : std::string()));
        notice->gameObject()->setActive(true);
    }
}

void MenuChoices::performAction(engine::GameObject* go) {
    PlayerSettings* settings = PlayerSettings::live.get();
    if (!go || !settings) return;
    const std::string& name = go->name();
    if (name == "DifficultyButton") {
        // A level named on the command line is this run's only; the button starts from what is shown.
        settings->difficulty = nextDifficulty(PlayerSettings::effectiveDifficulty());
        // Dropped only after the shown level was read above, so the step starts from it and the
        // saved level takes over.
        PlayerSettings::runDifficulty.reset();
    } else if (name == "RumbleButton") {
        const engine::Toggle* toggle = go->getComponent<engine::Toggle>();
        if (!toggle) return;
        settings->rumbleOn = toggle->isOn();
    } else {
        // An unknown name leaves before the save.
        return;
    }
    PlayerSettings::save();
    refresh();
}

} // namespace MOKADO
