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

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

// clang-format off
// The page's query as arguments, separated by the unit separator (dropped from keys and values, so
// it only ever separates), in memory the caller frees; or, for an address the game refuses, the
// unit separator followed by the reason. A key among `commandKeys` (separated the same way) is a
// command, which comes first as on the command line.
EM_JS(char*, mokado_query_arguments, (const char* commandKeys), {
    var unit = String.fromCharCode(31);
    var commands = UTF8ToString(commandKeys).split(unit);
    var out = [];
    var command = [];
    var refused = "";
    new URLSearchParams(window.location.search).forEach(function(value, key) {
        if (refused) return;
        if (key.indexOf(String.fromCharCode(0)) >= 0 || value.indexOf(String.fromCharCode(0)) >= 0) {
            refused = "the address's \"" + key.split(String.fromCharCode(0)).join("%00") +
                      "\" holds a NUL character (%00): nothing was run";
            return;
        }
        key = key.split(unit).join("");
        value = value.split(unit).join("");
        if (key !== "" && commands.indexOf(key) >= 0) {
            command = [ key, value ];
            return;
        }
        out.push("--" + key);
        if (value !== "") out.push(value);
    });
    var text = refused ? unit + refused : command.concat(out).join(unit);
    var size = lengthBytesUTF8(text) + 1;
    var buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
});

// The storage itself is the page's (app/web/page_storage.js, loaded before the game).
EM_JS(void, mokado_open_storage, (const char* folder, void* ready), {
    Module["mokadoStorage"](UTF8ToString(folder), function(sync) {
        if (sync) Module["mokadoSave"] = function(done) { sync(false, done); };
        _mokado_storage_ready(ready);
    }, function(path, changedHere) {
        var size = lengthBytesUTF8(path) + 1;
        var buffer = _malloc(size);
        stringToUTF8(path, buffer, size);
        _mokado_stored_file_taken(ready, buffer, changedHere ? 1 : 0);
        _free(buffer);
    });
});

// A request the page left in its session storage for the page it reloads to; a link cannot leave one.
EM_JS(int, mokado_take_page_request, (const char* key), {
    try {
        var name = UTF8ToString(key);
        var asked = window.sessionStorage.getItem(name) === "1";
        window.sessionStorage.removeItem(name);
        return asked ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, mokado_store_saved_files, (), {
    if (Module["mokadoSave"]) Module["mokadoSave"]();
});

EM_JS(void, mokado_report_exit, (const char* program, int status), {
    console.log(UTF8ToString(program) + ": exit " + status);
    // What the run wrote is stored before the page hears that it is over.
    var told = function() {
        if (Module["onGameExit"]) Module["onGameExit"](status);
    };
    if (Module["mokadoSave"])
        Module["mokadoSave"](told);
    else
        told();
});

// The page's safe-area insets (CSS pixels: left, top, right, bottom) in drawing-buffer pixels. Asked
// every frame and for every finger: the answer is kept until the drawing buffer's size or the insets
// change (the page measures them anew, in a new array, whenever the window resizes or turns), since
// the canvas's size in CSS pixels is a read of the page's layout.
EM_JS(void, mokado_safe_area, (int* out), {
    var canvas = Module["canvas"];
    var inset = Module["mokadoSafeArea"] || [ 0, 0, 0, 0 ];
    var kept = Module["mokadoSafeAreaKept"];
    var w = canvas ? canvas.width : 0;
    var h = canvas ? canvas.height : 0;
    if (!kept || kept.inset !== inset || kept.w !== w || kept.h !== h) {
        var cssW = canvas ? canvas.clientWidth : 0;
        var cssH = canvas ? canvas.clientHeight : 0;
        var sx = cssW > 0 ? w / cssW : 1;
        var sy = cssH > 0 ? h / cssH : 1;
        var scale = [ sx, sy, sx, sy ];
        var px = [];
        for (var i = 0; i < 4; ++i) {
            var v = Math.round((+inset[i] || 0) * scale[i]);
            px.push(v > 0 ? v : 0);
        }
        kept = Module["mokadoSafeAreaKept"] = {inset : inset, w : w, h : h, px : px};
    }
    for (var j = 0; j < 4; ++j)
        HEAP32[(out >> 2) + j] = kept.px[j];
});

EM_JS(void, mokado_report_first_frame, (), {
    if (Module["onFirstFrame"]) Module["onFirstFrame"]();
});

// A phone's or tablet's main pointer is coarse; a laptop with a touch screen keeps a fine one.
EM_JS(int, mokado_touch_first, (), {
    try {
        return window.matchMedia("(pointer: coarse)").matches ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// Browsers without vibration (most desktops, iOS) have no navigator.vibrate; one that refuses (no tap
// on the page yet) returns false or throws.
EM_JS(void, mokado_vibrate, (int ms), {
    try {
        if (typeof navigator.vibrate === "function") navigator.vibrate(ms);
    } catch (e) {
    }
});
// clang-format on

namespace {

/// What openPersistentStorage was given, kept from the mount until the page is gone.
struct StorageHooks {
    std::function<void()> ready;
    std::function<void(const std::string&, bool)> taken;
};

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void mokado_storage_ready(void* hooks) {
    auto* h = static_cast<StorageHooks*>(hooks);
    std::function<void()> ready = std::move(h->ready);
    ready();
}

/// The page read in `path`, which another tab of the game stored; `changedHere` when this tab had
/// changed the file too.
EMSCRIPTEN_KEEPALIVE void mokado_stored_file_taken(void* hooks, const char* path, int changedHere) {
    auto* h = static_cast<StorageHooks*>(hooks);
    if (h->taken) h->taken(path, changedHere != 0);
}

/// Where the UI object `name` is centred, in the canvas's drawing-buffer pixels; NaN when it is not
/// on screen. The page turns that into page coordinates, so that tests can put a finger on it.
EMSCRIPTEN_KEEPALIVE double mokado_ui_object_x(const char* name) {
    engine::Runtime* rt = engine::Runtime::current();
    const auto at = rt ? engine::uiObjectCentre(*rt, name) : std::nullopt;
    if (!at) return NAN;
    int w = 0, h = 0;
    emscripten_get_canvas_element_size("#canvas", &w, &h);
    return engine::letterbox(w, h, engine::browser::safeArea()).x + at->x;
}

EMSCRIPTEN_KEEPALIVE double mokado_ui_object_y(const char* name) {
    engine::Runtime* rt = engine::Runtime::current();
    const auto at = rt ? engine::uiObjectCentre(*rt, name) : std::nullopt;
    if (!at) return NAN;
    int w = 0, h = 0;
    emscripten_get_canvas_element_size("#canvas", &w, &h);
    return engine::letterbox(w, h, engine::browser::safeArea()).y + at->y;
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

/// The text the UI object `name` shows, as a player reads it; null when no such text is on screen
/// (none, or one switched off, as a key hint is on a touch screen). It stays the object's own until
/// the game next changes it: the page copies it at once.
EMSCRIPTEN_KEEPALIVE const char* mokado_ui_text(const char* name) {
    engine::Runtime* rt = engine::Runtime::current();
    engine::GameObject* go = rt ? engine::findUIObject(*rt, name) : nullptr;
    const engine::Text* text = go ? go->getComponent<engine::Text>() : nullptr;
    return text && text->enabled() ? text->text().c_str() : nullptr;
}
}

namespace engine::browser {

std::optional<std::vector<std::string>> commandLine(const std::vector<std::string>& commands,
                                                    std::string& error) {
    std::string keys;
    for (const std::string& c : commands)
        keys += (keys.empty() ? "" : "\x1f") + c;
    std::unique_ptr<char, decltype(&std::free)> text(mokado_query_arguments(keys.c_str()), &std::free);
    const std::string all = text ? text.get() : "";
    if (!all.empty() && all[0] == '\x1f') {
        error = all.substr(1);
        return std::nullopt;
    }
    std::vector<std::string> args;
    std::size_t from = 0;
    while (!all.empty() && from <= all.size()) {
        const std::size_t to = all.find('\x1f', from);
        args.push_back(all.substr(from, to == std::string::npos ? std::string::npos : to - from));
        if (to == std::string::npos) break;
        from = to + 1;
    }
    return args;
}

void openPersistentStorage(std::function<void()> ready, std::function<void(const std::string&, bool)> taken) {
    // Lives as long as the page: the page may hand over files taken from other tabs at any time.
    auto* hooks = new StorageHooks{std::move(ready), std::move(taken)};
    mokado_open_storage(PersistentFolder, hooks);
}

bool takePageRequest(const std::string& request) {
    return mokado_take_page_request(request.c_str()) != 0;
}

void storeSavedFiles() {
    mokado_store_saved_files();
}

void reportExit(const std::string& programName, int status) {
    mokado_report_exit(programName.c_str(), status);
}

SafeInsets safeArea() {
    int px[4] = {0, 0, 0, 0};
    mokado_safe_area(px);
    return {px[0], px[1], px[2], px[3]};
}

void reportFirstFrame() {
    mokado_report_first_frame();
}

bool touchFirst() {
    return mokado_touch_first() != 0;
}

void vibrate(float seconds) {
    // At least a millisecond (0 would stop a vibration), at most a second.
    const auto ms = static_cast<int>(std::lround(std::clamp(seconds, 0.001f, 1.0f) * 1000.0f));
    mokado_vibrate(ms);
}

} // namespace engine::browser

#endif
