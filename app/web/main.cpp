// The game in a web page: the page's address gives the options, the browser's storage keeps the profile.
#include "engine/platform/browser_page.h"
#include "framework/core/profile_storage.h"
#include "framework/core/zyn_profile.h"
#include "game/match/profile.h"
#include "runner/options.h"
#include "runner/run.h"
#include "stored_profile.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>

namespace {

void exited(int status) {
    std::cout.flush();
    std::cerr.flush();
    engine::browser::reportExit("mokado", status);
}

/// A reset the page asked for keeps the old file aside, as a damaged one is: nothing is lost to it.
bool keepFileBeforeReset(const std::vector<std::string>& args) {
    if (args.size() < 2 || args[0] != "profile" || args[1] != "reset") return true;
    const runner::ParseResult parsed = runner::parseOptions(args);
    if (!parsed.error.empty() || parsed.options.help) return true; // the command says why itself
    try {
        ZYNProfile::setDataDirectory(parsed.options.dataDir);
        const std::filesystem::path file = ZYNProfile::profilePath(MOKADO::Profile::profileKind());
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return true;
        std::cerr << "mokado: the old profile is kept as "
                  << keepStoredFileAside(file, ZYNProfile::MAX_KEPT_FILES).string() << '\n';
        return true;
    } catch (const std::exception& e) {
        std::cerr << "mokado: profile not reset: the old profile cannot be kept aside: " << e.what() << '\n';
        return false;
    }
}

} // namespace

int main() {
    // The profile's default folder lies in the storage the browser keeps.
    setenv("XDG_DATA_HOME", engine::browser::PersistentFolder, 1);
    ZYNProfile::afterSave = [] { engine::browser::storeSavedFiles(); };
    engine::browser::openPersistentStorage(
        [] {
            // The page's own reset (window.mokado.resetProfile) leaves this for the page it reloads to.
            const bool resetAsked = engine::browser::takePageRequest("mokado-reset-profile");
            std::string error;
            const std::optional<std::vector<std::string>> args =
                engine::browser::commandLine({"profile"}, error);
            if (!args) {
                std::cerr << "mokado: " << error << '\n';
                exited(2);
                return;
            }
            if (args->size() >= 2 && (*args)[0] == "profile" && (*args)[1] == "reset" && !resetAsked) {
                std::cerr
                    << "mokado: a link cannot reset the profile (profile=reset): the page's own reset does "
                       "(window.mokado.resetProfile())\n";
                exited(2);
                return;
            }
            if (!keepFileBeforeReset(*args)) {
                exited(1);
                return;
            }
            runner::startCommandLine(*args, std::cout, std::cerr, exited);
        },
        web::takeStoredProfile);
    return 0;
}
