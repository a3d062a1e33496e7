/*
 * Resets the static state that one run would otherwise leave to the next, then fills it from the
 * new setup.
 */
#include "game/match/game_run.h"

#include "framework/core/zyn_game.h"
#include "framework/core/zyn_profile.h"
#include "game/match/ko_moment.h"
#include "game/match/player_settings.h"
#include "game/match/profile.h"
#include "game/opponent/enemy_data.h"

namespace MOKADO {

void endRun() {
    Profile::profile.reset();
    PlayerSettings::live.reset();
    PlayerSettings::runDifficulty.reset();
    EnemyData::useResource();
    ZYNGame::isSceenLoaded = false;
    KoMoment::shownInRun = true;
}

void beginRun(const RunSetup& setup) {
    // Has to come first: it clears the difficulty, returns to the resource catalogue and turns the
    // knock-out show on, which would undo the settings below.
    endRun();
    ZYNProfile::setDataDirectory(setup.dataDir);
    PlayerSettings::runDifficulty = setup.difficulty;
    if (setup.catalogue) EnemyData::useText(setup.catalogue->text, setup.catalogue->file);
    KoMoment::shownInRun = setup.knockOutShow;
}

} // namespace MOKADO
