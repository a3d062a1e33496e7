// The boxing game's driver: the match state, the two fighters of the round, the counters and the profile.
#pragma once

#include "ads/ads_match.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"
#include "framework/core/zyn_game.h"
#include "game/fighter/ring.h"
#include "game/match/game_state.h"
#include "game/opponent/ai_host.h"
#include "game/opponent/enemy_data.h"

#include <string>

namespace engine {
class InputSystem;
class ParticleSystem;
} // namespace engine

class EnemyItem;

namespace MOKADO {

class Hero;
class Profile;

/// Reached through Game::inst for the whole run. Creating it loads the profile (or saves a new
/// player's) before any frame runs; its first frame makes the blood effect from the template
/// "BloodEffect". It is the match the ad controller resumes when an interstitial closes, and the host
/// of the runtime's ring: the fighters ask it whether a round is on, and it ends the round when one
/// of them is knocked out.
class Game : public ZYNGame, public AdsMatch, public RingHost, public AIHost {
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
    engine::Handle<EnemyItem> selectedEnemy; // the carousel's card of the chosen opponent
    int roundNo = 0;
    std::string winMsg = "You win";
    /// Where each round puts the fighters' roots: the player on the right, the opponent on the left.
    engine::Vector2 heroPosition{1.5f, 0.0f};
    engine::Vector2 enemyPosition{-1.5f, 0.0f};
    /// Where the match puts "Main Camera" back each round and after the post-battle glide.
    engine::Vector3 cameraHome{0.0f, 0.0f, -10.0f};

    /// The run's profile, loaded when the game was made (see beginRun()); null only once the run has
    /// dropped it.
    Profile* profile() const;

    /// Moves the blood effect to `pos` and plays it; nothing before the effect exists.
    void playBloodParticle(engine::Vector3 pos);
    /// Takes every drop of the blood effect away: a new pair of fighters starts clean.
    void clearBlood();

    bool roundOn() const override { return g_state == GS_INGAME; }
    bool captionShowing() const override { return g_state == GS_CAPTION; }
    Hero* playerFighter() const override;
    Hero* opponentOf(const Hero& fighter) const override;
    void bleed(engine::Vector3 at) override { playBloodParticle(at); }
    std::optional<int> playerColour() const override;
    std::optional<std::string> chosenOpponent() const override;
    Difficulty difficulty() const override;

    /// `_debug`: while on, no interstitial counts as ready.
    bool adsDebug() const override { return _debug; }
    /// After an interstitial closed: GS_INGAME resumes the fight where it is; GS_MATCH_INIT starts a
    /// new match from "CaptionPanel"; any other state leaves the match and the screen as they are.
    void resumeAfterAd(GameState closeAdState) override;

    // --- What the match is doing, for those who watch it (the app's pilot, the result screens) -----
    /// A match has come to its result: the win, loss or game-over screen.
    bool matchOver() const;
    /// The player won the match that is over: a win, or a game over with the player ahead.
    bool playerWon() const;
    /// The player has won at least as many rounds as the opponent: the game-over screen and the
    /// opponent's last word name the player the winner then.
    bool playerAhead() const { return _youWinNum >= botWinNum; }
    /// On the menus, before any match: splash, loading, main menu, settings.
    bool inMenus() const;
    bool onMainMenu() const { return g_state == GS_MAIN_MENU; }
    /// An interstitial holds the match (it resumes when the ad closes).
    bool adShowing() const { return g_state == GS_ADS; }

    // --- The match's steps -------------------------------------------------------------------------
    /// Makes the catalogue's opponent `id` the chosen one (the carousel's card takes it). False, and
    /// nothing changed, when the catalogue has no such id.
    bool chooseOpponent(const std::string& id);
    /// With the over interstitial ready, opens it, to resume to `closeAdState` when it closes.
    /// Returns whether it opened.
    static bool offerOverAd(GameState closeAdState);
    /// The next opponent of the catalogue becomes fightable, when there is one; the profile is saved.
    void unlockNextOpponent();
    /// Takes the fighter in `slot` out of the ring (at once from view and physics, gone at the frame's
    /// end) and, given a template, puts a fresh fighter made from it at `at` in its place.
    static Hero* replaceFighter(engine::Handle<Hero>& slot, const std::string& templateName = {},
                                engine::Vector2 at = {});

    /// A stored botIndex from before the catalogue shrank names its last opponent (and a negative one
    /// the first); the profile keeps what it read until then.
    void clampBotIndex();
    /// "Main Camera" at cameraHome.
    void placeCamera();
    /// Takes both fighters out of the ring (at once from view and physics, gone at the frame's end):
    /// a menu shown after a fight has no ragdolls lying across it.
    void clearRing();

protected:
    void awake() override;
    void ZYNStart() override;
    /// One step of the match by g_state: the match reset, the round set-up and the round's result,
    /// each for a state the last frame ended in (one written during this frame waits for the next).
    /// Only in a scene with the match's screens: the menu-less bouts judge their own fighters.
    void ZYNUpdate() override;
    void ZYNFixedUpdate() override {}
    /// In a scene with the pause screen: while the match is paused the game's clock stands still
    /// (physics, timers, the AI), and the music with it; both go on when it resumes. A fight that loses
    /// the window's focus, or whose app goes to the background, is paused.
    void lateUpdate() override;

private:
    void resetMatch();
    void setUpRound();
    void finishRound();
    bool hasPauseScreen() const;

    GameState settled_ = GS_SPLASH;              // g_state as the last frame left it
    const engine::InputSystem* input_ = nullptr; // the runtime's, found once (systems live as long)
    bool frozen_ = false;
    float scaleBeforePause_ = 1.0f;
};

} // namespace MOKADO
