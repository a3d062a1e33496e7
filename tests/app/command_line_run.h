// Runs `mokado` in-process through the same entry point as main(), on the shipped assets.
#pragma once

#include "runner/run.h"

#include <sstream>
#include <string>
#include <vector>

namespace cli_test {

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

inline Outcome run(std::vector<std::string> args) {
    args.insert(args.end(), {"--assets", MOKADO_TEST_ASSETS});
    std::ostringstream out, err;
    const int code = runner::runCommandLine(args, out, err);
    return {code, out.str(), err.str()};
}

} // namespace cli_test
