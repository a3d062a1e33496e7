// The game's executable: everything it does is in the runner library so that tests can drive it.
#include "runner/run.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return runner::runCommandLine(args, std::cout, std::cerr);
}
