// What the boxing game's ad controller asks of the match it interrupts; the game's driver answers.
#pragma once

#include <cstdint>

namespace MOKADO {

// The match state belongs to the game (game/match/game_state.h). The controller only keeps a value of
// it for the match to read back, so the name is enough here; a different underlying type would not
// compile wherever both declarations meet.
enum GameState : std::int32_t;

/// Implemented by the game's driver, which binds itself to the controller (Ads::bindMatch). The
/// controller never reads a state's meaning: the match decides what resuming to one means.
class AdsMatch {
public:
    /// The driver's debug switch: while it is on, no interstitial counts as ready.
    virtual bool adsDebug() const = 0;
    /// An interstitial has closed and its replacement is on its way: move the match on to
    /// `closeAdState`, or leave it as it is.
    virtual void resumeAfterAd(GameState closeAdState) = 0;

protected:
    ~AdsMatch() = default;
};

} // namespace MOKADO
