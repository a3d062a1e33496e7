// The `mokado profile` commands: print the saved profile, or reset it to a new player's.
#pragma once

#include "runner/options.h"

#include <iosfwd>
#include <string>

namespace MOKADO {
class Profile;
}

namespace runner {

/// Runs on the profile file of ZYNProfile::dataDirectory(). `show` prints the profile as one JSON line
/// and returns 0, or prints "absent: REASON" and returns 1 without touching the file. `reset` saves a
/// new player's profile, reads it back and prints it, returning 0; 1 with the reason on `err` when it
/// could not be saved.
int runProfileCommand(ProfileCommand command, std::ostream& out, std::ostream& err);

/// The six stored members in file order, e.g.
/// {"botIndex":0,"stageIdx":0,"yourPlayer":"P1","musicOn":true,"rated":false,"soundOn":true}.
std::string profileJson(const MOKADO::Profile& pro);

} // namespace runner
