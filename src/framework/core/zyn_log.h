// The framework's one diagnostic channel: a global switch in front of the engine's information log.
#pragma once

#include <string_view>

/// Off unless a game's driver turns it on; callers build their text before the switch is tested.
class ZYNLog {
public:
    static void enable() { enableFlg = true; }
    static void disable() { enableFlg = false; }
    /// Writes `msg` unchanged to the engine's log at information level while the switch is on.
    static void log(std::string_view msg);

    static inline bool enableFlg = false;
};
