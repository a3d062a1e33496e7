// The page's look at the running game, for tests that drive it: the --dump lines as of now.
#include "engine/core/runtime.h"
#include "engine/core/scene_dump.h"
#include "engine/ui/ui_dump.h"
#include "game/match/fighter_dump.h"

#include <emscripten.h>

#include <sstream>

namespace {

// clang-format off
// Hands the lines to the page as a JavaScript string, which the page takes at once.
EM_JS(void, mokado_hand_dump, (const char* text), {
    Module["mokadoDumpText"] = UTF8ToString(text);
});
// clang-format on

} // namespace

extern "C" {

/// The lines --dump would print if the run ended now (every object, every active UI object, then every
/// fighter), handed to the page as Module.mokadoDumpText; none before the game runs. Reads the game and
/// changes nothing.
EMSCRIPTEN_KEEPALIVE void mokado_dump_now() {
    std::ostringstream out;
    if (const engine::Runtime* rt = engine::Runtime::current()) {
        engine::dumpScene(*rt, out);
        engine::dumpUI(*rt, out);
        MOKADO::dumpFighters(*rt, out);
    }
    mokado_hand_dump(out.str().c_str());
}
}
