#include "engine/platform/browser_page.h"

#ifdef __EMSCRIPTEN__

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/sdl_window.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_lookup.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdlib>
#include <memory>

// clang-format off
// The page's query as arguments, separated by the unit separator (dropped from keys and values, so
// it only ever separates), in memory the caller frees. `profile=show` is the command `profile show`,
// which comes first as on the command line.
EM_JS(char*, mokado_query_arguments, (), {
    var unit = String.fromCharCode(31);
    var out = [];
    var command = [];
    new URLSearchParams(window.location.search).forEach(function(value, key) {
        key = key.split(unit).join("");
        value = value.split(unit).join("");
        if (key === "profile") {
            command = [ "profile", value ];
            return;
        }
        out.push("--" + key);
        if (value !== "") out.push(value);
    });
    var text = command.concat(out).join(unit);
    var size = lengthBytesUTF8(text) + 1;
    var buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
});

EM_JS(void, mokado_open_storage, (const char* folder, void* ready), {
    var path = UTF8ToString(folder);
    try {
        FS.mkdirTree(path);
    } catch (e) {
    }
    var saving = false;
    var again = false;
    var waiting = [];
    // Writes what changed to the browser's storage; `done`, when given, is called once it is there.
    function save(done) {
        if (typeof done === "function") waiting.push(done);
        if (saving) {
            again = true;
            return;
        }
        saving = true;
        var answered = waiting;
        waiting = [];
        FS.syncfs(false, function(err) {
            saving = false;
            if (err) console.warn("mokado: saved data not stored in the browser (" + err + ")");
            answered.forEach(function(f) { f(); });
            if (again) {
                again = false;
                save();
            }
        });
    }
    try {
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        console.warn("mokado: no browser storage, progress lasts only this visit (" + e + ")");
        _mokado_storage_ready(ready);
        return;
    }
    FS.syncfs(true, function(err) {
        if (err) console.warn("mokado: saved data could not be read (" + err + ")");
        // Only files that changed are written, so a frequent save costs little.
        setInterval(function() { save(); }, 1000);
        window.addEventListener("pagehide", function() { save(); });
        document.addEventListener("visibilitychange", function() {
            if (document.visibilityState === "hidden") save();
        });
        Module["mokadoSave"] = save;
        _mokado_storage_ready(ready);
    });
});

EM_JS(void, mokado_report_exit, (int status), {
    console.log("mokado: exit " + status);
    // What the run wrote is stored before the page hears that it is over.
    var told = function() {
        if (Module["onGameExit"]) Module["onGameExit"](status);
    };
    if (Module["mokadoSave"])
        Module["mokadoSave"](told);
    else
        told();
});

EM_JS(void, mokado_report_first_frame, (), {
    if (Module["onFirstFrame"]) Module["onFirstFrame"]();
});
// clang-format on

extern "C" {

EMSCRIPTEN_KEEPALIVE void mokado_storage_ready(void* ready) {
    std::unique_ptr<std::function<void()>> callback(static_cast<std::function<void()>*>(ready));
    (*callback)();
}

/// Where the UI object `name` is centred, in the canvas's drawing-buffer pixels; NaN when it is not
/// on screen. The page turns that into page coordinates, so that tests can put a finger on it.
EMSCRIPTEN_KEEPALIVE double mokado_ui_object_x(const char* name) {
    engine::Runtime* rt = engine::Runtime::current();
    const auto at = rt ? engine::uiObjectCentre(*rt, name) : std::nullopt;
    if (!at) return NAN;
    int w = 0, h = 0;
    emscripten_get_canvas_element_size("#canvas", &w, &h);
    return engine::letterbox(w, h).x + at->x;
}

EMSCRIPTEN_KEEPALIVE double mokado_ui_object_y(const char* name) {
    engine::Runtime* rt = engine::Runtime::current();
    const auto at = rt ? engine::uiObjectCentre(*rt, name) : std::nullopt;
    if (!at) return NAN;
    int w = 0, h = 0;
    emscripten_get_canvas_element_size("#canvas", &w, &h);
    return engine::letterbox(w, h).y + at->y;
}

/// 1 while a finger (or the mouse) holds the UI widget `name` down, 0 when none does, -1 when there is
/// no such widget on screen.
EMSCRIPTEN_KEEPALIVE int mokado_ui_is_pressed(const char* name) {
    engine::Runtime* rt = engine::Runtime::current();
    engine::GameObject* go = rt ? engine::findUIObject(*rt, name) : nullptr;
    const engine::Selectable* widget = go ? go->getComponent<engine::Selectable>() : nullptr;
    if (!widget) return -1;
    return widget->isPressed() ? 1 : 0;
}

/// The text the UI object `name` shows, as a player reads it; null when no such text is on screen.
/// It stays the object's own until the game next changes it: the page copies it at once.
EMSCRIPTEN_KEEPALIVE const char* mokado_ui_text(const char* name) {
    engine::Runtime* rt = engine::Runtime::current();
    engine::GameObject* go = rt ? engine::findUIObject(*rt, name) : nullptr;
    const engine::Text* text = go ? go->getComponent<engine::Text>() : nullptr;
    return text ? text->text().c_str() : nullptr;
}
}

namespace engine::browser {

std::vector<std::string> commandLine() {
    std::unique_ptr<char, decltype(&std::free)> text(mokado_query_arguments(), &std::free);
    std::vector<std::string> args;
    const std::string all = text ? text.get() : "";
    std::size_t from = 0;
    while (!all.empty() && from <= all.size()) {
        const std::size_t to = all.find('\x1f', from);
        args.push_back(all.substr(from, to == std::string::npos ? std::string::npos : to - from));
        if (to == std::string::npos) break;
        from = to + 1;
    }
    return args;
}

void openPersistentStorage(std::function<void()> ready) {
    mokado_open_storage(PersistentFolder, new std::function<void()>(std::move(ready)));
}

void reportExit(int status) {
    mokado_report_exit(status);
}

void reportFirstFrame() {
    mokado_report_first_frame();
}

} // namespace engine::browser

#endif
