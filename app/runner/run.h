// Runs the game from parsed options and reports as a command-line program does.
#pragma once

#include "runner/options.h"

#include <functional>
#include <iosfwd>

namespace runner {

/// 0 on success; 1 for a broken data file or a profile command that failed (or found no profile);
/// 2 for a bad command line or a scene that does not exist.
int run(const Options& options, std::ostream& out, std::ostream& err);

/// Parses `args` (without the program name) and runs.
int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// As run and runCommandLine, but the exit status goes to `exited`, called once. Where the host calls
/// each frame back (the browser) these return before the game has run and `exited` is called after
/// its last frame, so `out` and `err` must live until then; elsewhere `exited` is called before they return.
void start(const Options& options, std::ostream& out, std::ostream& err, std::function<void(int)> exited);
void startCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      std::function<void(int)> exited);

} // namespace runner
