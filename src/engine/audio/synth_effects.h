// The game's sound effects, synthesised: interface clicks, the three strikes, the ring bell, a swish.
#pragma once

#include "engine/audio/synth_mix.h"

namespace engine::synth {

/// Seconds of each effect as its render makes it, so that a clip's length is known before it is made.
inline constexpr float ClickSeconds = 0.05f;
inline constexpr float TickSeconds = 0.04f;
inline constexpr float PunchSeconds = 0.3f;
inline constexpr float KickSeconds = 0.45f;
inline constexpr float KneeSeconds = 0.3f;
inline constexpr float BellLastStrike = 0.6f;
inline constexpr float BellRingSeconds = 3.0f;
inline constexpr float BellSeconds = BellLastStrike + BellRingSeconds;
inline constexpr float WhooshSeconds = 0.4f;

/// A short bright pop for buttons.
Buffer renderClick();
/// A dry wooden tick for the carousel's snaps, softer and lower than the click.
Buffer renderTick();
/// A glove landing: a quick thump under a leathery slap.
Buffer renderPunch();
/// A foot landing: lower, heavier and longer than the punch.
Buffer renderKick();
/// A knee landing: a short dull thud with a crunch.
Buffer renderKnee();
/// The ring bell struck three times.
Buffer renderBell();
/// Air swept past: noise through a band-pass that rises and falls.
Buffer renderWhoosh();

} // namespace engine::synth
