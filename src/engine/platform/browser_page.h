// What the game asks of the web page it runs in: its address's options, saved data, page hooks.
#pragma once

#ifdef __EMSCRIPTEN__

#include <functional>
#include <string>
#include <vector>

namespace engine::browser {

/// The folder whose files the browser keeps between visits (in its IndexedDB storage).
inline constexpr const char* PersistentFolder = "/persistent";

/// The page address's query as command-line arguments, one option per key, in order:
/// `?scene=template&frames=240&dump` gives `--scene template --frames 240 --dump`; a key without a
/// value is a flag; a key may repeat (`press=PLAY@30&press=MENU@90`). `profile=show` is the command
/// `profile show`.
std::vector<std::string> commandLine();

/// Mounts PersistentFolder on the browser's storage, reads what was saved there, then calls `ready`.
/// From then on what is written there is saved in the background, and when the page is hidden.
void openPersistentStorage(std::function<void()> ready);

/// Tells the page that the run is over with `status`: it goes to the console as "mokado: exit N", and
/// the page's onGameExit hears it once what the run saved is in the browser's storage.
void reportExit(int status);

/// Tells the page that the first frame is on screen.
void reportFirstFrame();

} // namespace engine::browser

#endif
