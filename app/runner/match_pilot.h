// The autopilot's hands outside the fight: presses each screen's main button as a player would, and
// writes one line per match.
#pragma once

#include <functional>
#include <string>

namespace engine {
class InputSystem;
class Runtime;
} // namespace engine

namespace runner {

/// On the main menu it presses "PlayButton" (the carousel's selected card), on a result screen
/// "NextButton" after a win and "ReplayButton" after a loss, and closes an interstitial once its
/// countdown allows. Each press waits a player's moment on the screen first. The fight itself is the
/// Autopilot's. A match runs from GS_MATCH_INIT to a win, loss or game-over screen; its line is written
/// once the next match starts or the run ends, so that botIndex reads as saved after it:
/// {"match":3,"opponent":"ID","winner":"player","seconds":38.5,"botIndex":3}
class MatchPilot {
public:
    MatchPilot(engine::Runtime& runtime, std::function<void(const std::string&)> write)
        : runtime_(runtime), write_(std::move(write)) {}

    /// Looks at the game and perhaps presses something, before the frame runs.
    void beforeFrame(engine::InputSystem& input);
    /// Matches that have come to a result.
    int matches() const { return finished_; }
    /// Writes the line of a match that has a result and no line yet.
    void flush();

private:
    void pressAfterAWhile(engine::InputSystem& input, const char* button, float dt);

    engine::Runtime& runtime_;
    std::function<void(const std::string&)> write_;
    int started_ = 0;
    int finished_ = 0;
    bool inMatch_ = false;
    bool pending_ = false;     // a finished match whose line is still to be written
    bool resultShown_ = false; // between a match's result and the next match
    std::string opponent_;
    std::string winner_;
    float seconds_ = 0.0f;
    float onScreen_ = 0.0f;  // seconds the button to press has been showing
    std::string waitingFor_; // that button
    bool escapeHeld_ = false;
};

} // namespace runner
