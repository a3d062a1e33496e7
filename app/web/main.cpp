// The game in a web page: the page's address gives the options, the browser's storage keeps the profile.
#include "engine/platform/browser_page.h"
#include "runner/run.h"

#include <cstdlib>
#include <iostream>

int main() {
    // The profile's default folder lies in the storage the browser keeps.
    setenv("XDG_DATA_HOME", engine::browser::PersistentFolder, 1);
    engine::browser::openPersistentStorage([] {
        runner::startCommandLine(engine::browser::commandLine(), std::cout, std::cerr, [](int status) {
            std::cout.flush();
            std::cerr.flush();
            engine::browser::reportExit(status);
        });
    });
    return 0;
}
