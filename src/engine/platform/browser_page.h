// What the game asks of the web page it runs in: its address's options, saved data, page hooks.
#pragma once

#ifdef __EMSCRIPTEN__

#include "engine/platform/sdl_window.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::browser {

/// The folder whose files the browser keeps between visits (in its IndexedDB storage).
inline constexpr const char* PersistentFolder = "/persistent";

/// The page address's query as command-line arguments, one option per key, in order:
/// `?scene=template&frames=240&dump` gives `--scene template --frames 240 --dump`; a key without a
/// value is a flag; a key may repeat (`press=PLAY@30&press=MENU@90`). A key named in `commands` is a
/// command with its value, first as on the command line: with {"tool"}, `tool=run` gives `tool run`.
/// Empty, with `error` set, for an address the game refuses (a NUL character, %00, that would cut the
/// options short).
std::optional<std::vector<std::string>> commandLine(const std::vector<std::string>& commands,
                                                    std::string& error);

/// True when the page, before it loaded this one, asked for `request` (a key of its session storage
/// set to "1"), which no link can do; the request is used up.
bool takePageRequest(const std::string& request);

/// Mounts PersistentFolder on the browser's storage, reads what was saved there, then calls `ready`.
/// From then on what the game writes there is stored by storeSavedFiles() and when the page is
/// hidden, never over what another tab of the game stored meanwhile: such a file is read in instead,
/// and `taken(path, true)` is called so that the game can merge its own change into it. When the
/// page becomes visible again, what other tabs stored is read in the same way, with
/// `taken(path, false)`.
void openPersistentStorage(std::function<void()> ready,
                           std::function<void(const std::string&, bool changedHere)> taken);

/// Stores the files the game changed in PersistentFolder (in the background): called after a save.
void storeSavedFiles();

/// Tells the page that the run of `programName` is over with `status`: it goes to the console as
/// "PROGRAM: exit N", and the page's onGameExit hears it once what the run saved is in the browser's
/// storage.
void reportExit(const std::string& programName, int status);

/// The screen's safe area (CSS's env(safe-area-inset-*), which the page keeps in Module.mokadoSafeArea)
/// in the canvas's drawing-buffer pixels.
SafeInsets safeArea();

/// True when the page's main pointer is a finger (CSS's `pointer: coarse`: a phone or a tablet), so
/// that the game starts as after a touch, its key hints hidden, before the first finger lands.
bool touchFirst();

/// Tells the page that the first frame is on screen.
void reportFirstFrame();

/// Shakes the phone for `seconds` (the game's rumble: a browser's vibration has no strength) where the
/// browser allows it; elsewhere, and before the page's first tap, nothing happens.
void vibrate(float seconds);

} // namespace engine::browser

#endif
