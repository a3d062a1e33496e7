/*
 * Sends each message to the current runtime's log when there is one and straight to stderr
 * otherwise, so logging also works without a runtime. The three level helpers all go through
 * write.
 */
#include "engine/core/debug.h"

#include "engine/core/runtime.h"

#include <cstdio>

namespace engine {

void stderrLogSink(LogLevel level, std::string_view message) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // The precision bounds the read, since a string_view need not end in a null.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

void Debug::write(LogLevel level, std::string_view message) {
    if (Runtime* rt = Runtime::current()) {
        rt->log(level, message);
    } else {
        stderrLogSink(level, message);
    }
}

void Debug::log(std::string_view message) {
    write(LogLevel::Info, message);
}
void Debug::logWarning(std::string_view message) {
    write(LogLevel::Warning, message);
}
void Debug::logError(std::string_view message) {
    write(LogLevel::Error, message);
}

} // namespace engine
