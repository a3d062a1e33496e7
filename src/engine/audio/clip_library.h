// The clips the game ships with, all made by the synthesiser at start-up, so the repository holds no
// sound files.
#pragma once

#include "engine/audio/audio_clip.h"

#include <span>
#include <string_view>
#include <vector>

namespace engine {

/// Every built-in clip is mono at this rate; a device backend does best to mix at it.
inline constexpr int BuiltInClipRate = 22050;

/// The effects "click", "tick", "punch", "kick", "knee", "bell", "whoosh", then the music loops
/// "music_0" (menu), "music_1" (fight), "music_2" (calm).
std::span<const std::string_view> builtInClipNames();

/// One built-in clip, the same bytes on every run; null for a name that is not built in.
AudioClipPtr synthesiseClip(std::string_view name);

/// Every built-in clip, in the order of builtInClipNames().
std::vector<AudioClipPtr> synthesiseBuiltInClips();

/// The built-in clip called `name` from the process's one cache, shared by every runtime, which is
/// sound because clips are immutable. Its length is known at once; its samples are synthesised the
/// first time anything asks for them (a device playing it, or makeBuiltInClipsInBackground), so a
/// run that never sounds a clip never synthesises it. The cache holds at most the ten built-in
/// clips. Null for a name that is not built in. Thread-safe.
AudioClipPtr builtInClip(std::string_view name);
/// Every built-in clip from the cache, in the order of builtInClipNames().
std::vector<AudioClipPtr> builtInClips();
/// Empties the cache, so that a start-up benchmark can measure a cold start again; clips handed out
/// stay valid.
void forgetBuiltInClips();

} // namespace engine
