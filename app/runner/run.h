// Runs the game from parsed options and reports as a command-line program does.
#pragma once

#include "runner/options.h"

#include <iosfwd>

namespace runner {

/// 0 on success; 1 for a broken data file or a profile command that failed (or found no profile);
/// 2 for a bad command line or a scene that does not exist.
int run(const Options& options, std::ostream& out, std::ostream& err);

/// Parses `args` (without the program name) and runs.
int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace runner
