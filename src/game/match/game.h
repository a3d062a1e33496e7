// The boxing game's driver: the match state, the two fighters of the round, the counters and the profile.
#pragma once

#include "ads/ads_match.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"
#include "framework/core/zyn_game.h"
#include "game/match/game_state.h"
#include "game/opponent/enemy_data.h"

#include <string>

namespace engine {
class ParticleSystem;
}

class EnemyItem;

namespace MOKADO {

class Hero;
class Profile;

/// Reached through Game::inst for the whole run. Creating it loads the profile (or saves a new
/// player's) before any frame runs; its first frame makes the blood effect from the template
/// "BloodEffect". It is the match the ad controller resumes when an interstitial closes.
class Game : public ZYNGame, public AdsMatch {
public:
    static void describe(engine::ComponentTypeBuilder<Game>& t);

    const int MAX_ROUND = 1;
    bool _debug = false;
    static inline engine::Handle<Game> inst;
    int _youWinNum = 0;
    engine::Handle<engine::ParticleSystem> bloodParticle;
    engine::Handle<Hero> bot;
    int botWinNum = 0;
    EnemyData enemyData;
    GameState g_state = GS_SPLASH;
    engine::Handle<Hero> player;
    bool pickedWeapon = false;
    Profile* profile = nullptr;
    engine::Handle<EnemyItem> selectedEnemy; // the carousel's card of the chosen opponent
    int roundNo = 0;
    std::string winMsg = "You win";

    /// Moves the blood effect to `pos` and plays it; nothing before the effect exists.
    void playBloodParticle(engine::Vector3 pos);

    /// `_debug`: while on, no interstitial counts as ready.
    bool adsDebug() const override { return _debug; }
    /// After an interstitial closed: GS_INGAME resumes the fight where it is; GS_MATCH_INIT starts a
    /// new match from "CaptionPanel"; any other state leaves the match and the screen as they are.
    void resumeAfterAd(GameState closeAdState) override;

protected:
    void awake() override;
    void ZYNStart() override;
    void ZYNUpdate() override {}
    void ZYNFixedUpdate() override {}
};

} // namespace MOKADO
