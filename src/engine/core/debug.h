// The engine's log: information, warning and error lines to a sink that tests can replace.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

struct Debug {
    static void log(std::string_view message);
    static void logWarning(std::string_view message);
    static void logError(std::string_view message);
    static void write(LogLevel level, std::string_view message);
};

/// Writes to stderr with a level prefix; the sink a runtime starts with.
void stderrLogSink(LogLevel level, std::string_view message);

} // namespace engine
