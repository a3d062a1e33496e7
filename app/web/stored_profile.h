// Another tab's save of the profile, taken into this tab's running game without rolling progress back.
#pragma once

#include <string>

namespace web {

/// The page replaced the file at `path` with what another tab of the game stored. When that is the
/// profile file and the game has its profile, the two are merged: the progress (the opponent
/// reached) is the further of the two; the settings are this tab's when `changedHere` (this tab had
/// just saved a change the other tab's file lacks), else the stored ones. The merged profile is
/// saved when it differs from the stored file. A stored file that cannot be read is kept aside and
/// this tab's profile saved in its place.
void takeStoredProfile(const std::string& path, bool changedHere);

} // namespace web
