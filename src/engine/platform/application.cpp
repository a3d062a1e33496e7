/*
 * Vets a URL by its form, keeps a copy of each accepted one and hands that copy to the installed
 * opener; the static facade forwards to the current runtime and, without one, returns false or
 * does nothing.
 */
#include "engine/platform/application.h"

#include "engine/core/runtime.h"

#include <cctype>

namespace engine {

bool isOpenableUrl(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    // Starts at 1 because the first character already passed the stricter letter test: "a1:x" is
    // accepted, "1a:x" is not.
    for (std::size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    for (const char ch : url)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) return false;
    return colon + 1 < url.size();
}

bool ApplicationSystem::openURL(std::string_view url) {
    if (!isOpenableUrl(url)) {
        runtime_.log(LogLevel::Warning, "openURL: refused a URL without a scheme or with control characters");
        return false;
    }
    opened_.emplace_back(url);
    // With no opener installed, an accepted URL counts as opened.
    return opener_ ? opener_(opened_.back()) : true;
}

bool Application::openURL(std::string_view url) {
    Runtime* rt = Runtime::current();
    return rt && rt->system<ApplicationSystem>().openURL(url);
}

void Application::quit() {
    if (Runtime* rt = Runtime::current()) rt->system<ApplicationSystem>().quit();
}

} // namespace engine
