// What game code asks of the platform beyond drawing and sound: opening a URL, quitting.
#pragma once

#include "engine/core/engine_system.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;

/// Per-runtime state behind Application; the SDL backend installs a URL opener, headless runs keep
/// only the record.
class ApplicationSystem : public EngineSystem {
public:
    using UrlOpener = std::function<bool(const std::string& url)>;

    explicit ApplicationSystem(Runtime& runtime) : runtime_(runtime) {}

    void setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }
    /// Opens `url` in the platform's handler for its scheme. A URL without a scheme, or with control
    /// characters, is refused (logged, false), so text read from data can never pose as an option
    /// of the program that opens it. Every accepted URL is recorded, opened or not.
    bool openURL(std::string_view url);
    const std::vector<std::string>& openedUrls() const { return opened_; }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    Runtime& runtime_;
    UrlOpener opener_;
    std::vector<std::string> opened_;
    bool quitRequested_ = false;
};

/// The static facade game code uses (forwards to Runtime::current()).
struct Application {
    static bool openURL(std::string_view url);
    static void quit();
};

/// True when `url` starts with a scheme ("https:", "market:") and holds no control characters.
bool isOpenableUrl(std::string_view url);

} // namespace engine
