#include "runner/match_pilot.h"

#include "engine/ads/ad_network.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_lookup.h"
#include "game/match/game.h"
#include "game/match/profile.h"
#include "game/opponent/enemy_item.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>

namespace runner {

namespace {

// A finger id of its own, apart from the scripted presses' and any real one.
constexpr int PilotPointerId = 98;
// How long a player looks at a screen before pressing on.
constexpr float ReadingTime = 1.0f;

} // namespace

void MatchPilot::pressAfterAWhile(engine::InputSystem& input, const char* button, float dt) {
    const std::optional<engine::Vector2> at = engine::uiObjectCentre(runtime_, button);
    if (!at) {
        if (waitingFor_ == button) waitingFor_.clear();
        return;
    }
    if (waitingFor_ != button) {
        waitingFor_ = button;
        onScreen_ = 0.0f;
    }
    onScreen_ += dt;
    if (onScreen_ < ReadingTime) return;
    input.pointerDown(PilotPointerId, *at);
    input.pointerUp(PilotPointerId, *at);
    waitingFor_.clear();
}

void MatchPilot::beforeFrame(engine::InputSystem& input) {
    MOKADO::Game* game = MOKADO::Game::inst.get();
    if (!game) return;
    // The last frame's time as it passed for the player, paused or not.
    const float dt = runtime_.unscaledDeltaTime();
    if (escapeHeld_) {
        input.keyUp(engine::KeyCode::Escape);
        escapeHeld_ = false;
    }
    engine::AdNetwork& ads = runtime_.system<engine::AdNetwork>();
    if (ads.openInterstitial()) {
        // The close button answers once the countdown is over; Escape is the same press.
        if (ads.canCloseInterstitial()) {
            input.keyDown(engine::KeyCode::Escape);
            escapeHeld_ = true;
        }
        return;
    }
    const bool result = game->matchOver();
    // A match may pass through its first state within one frame: anything past the menus is one.
    if (!inMatch_ && !result && !game->inMenus() && !(resultShown_ && game->adShowing())) {
        flush();
        inMatch_ = true;
        ++started_;
        seconds_ = 0.0f;
        const EnemyItem* item = game->selectedEnemy.get();
        opponent_ = item ? item->enemyId : std::string();
    }
    if (inMatch_) {
        seconds_ += dt;
        if (result) {
            inMatch_ = false;
            resultShown_ = true;
            pending_ = true;
            ++finished_;
            winner_ = game->playerWon() ? "player" : "opponent";
        }
    }
    if (inMatch_) resultShown_ = false;
    if (game->onMainMenu()) {
        pressAfterAWhile(input, "PlayButton", dt);
    } else if (result) {
        // The champion screen stands in for the win screen once; after the last opponent a win has no
        // NEXT, and the menu's PLAY fights that opponent again.
        if (engine::uiObjectCentre(runtime_, "ContinueButton"))
            pressAfterAWhile(input, "ContinueButton", dt);
        else if (winner_ == "player" && !engine::uiObjectCentre(runtime_, "NextButton"))
            pressAfterAWhile(input, "HomeButton", dt);
        else
            pressAfterAWhile(input, winner_ == "player" ? "NextButton" : "ReplayButton", dt);
    }
}

void MatchPilot::flush() {
    if (!pending_) return;
    pending_ = false;
    const MOKADO::Game* game = MOKADO::Game::inst.get();
    nlohmann::ordered_json line;
    line["match"] = started_;
    line["opponent"] = opponent_;
    line["winner"] = winner_;
    line["seconds"] = std::round(static_cast<double>(seconds_) * 10.0) / 10.0;
    line["botIndex"] = game && game->profile() ? game->profile()->botIndex : 0;
    if (write_) write_(line.dump());
}

} // namespace runner
