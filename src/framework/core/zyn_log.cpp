/*
 * Passes text to the engine's log, or drops it while the switch is off.
 */
#include "framework/core/zyn_log.h"

#include "engine/core/debug.h"

void ZYNLog::log(std::string_view msg) {
    if (enableFlg) engine::Debug::log(msg);
}
