// Runs a runtime frame after frame: in a window in real time, or headless on the virtual clock.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace engine {

class Runtime;
class InputSystem;

struct LoopOptions {
    static constexpr float HeadlessFrameTime = 1.0f / 60.0f;

    bool headless = false;
    long frames = -1;       // frames to run; -1: until the window closes (headless: required)
    std::string screenshot; // PNG of the last frame, when set
    /// The program the loop runs, named by the app: it begins the loop's messages ("NAME: screenshot
    /// not written: ...") and, unless `title` is set, titles the window.
    std::string programName = "game";
    std::string title; // the window's title; empty: programName
    /// What a link opens on a desktop, which has no store application: the app maps its store links
    /// to their web pages. Empty: the link itself.
    std::function<std::string(const std::string& url)> desktopLink;
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool sound = true; // open the audio device in windowed runs
    /// Windowed runs step the game by HeadlessFrameTime each frame, as headless ones do, instead of
    /// the time that passed: scripted runs then cover the same game time on every run.
    bool virtualClock = false;
    /// Called once the window, renderer and sound device are set up, before the first frame: loads
    /// the scene, so that what it plays at once already reaches the device.
    std::function<void()> start;
    /// Called before each frame (0-based), after the platform's own input: scripted presses and keys.
    std::function<void(long frame, InputSystem& input)> beforeFrame;
};

struct LoopResult {
    long frames = 0;
    bool ranHeadless = false;
    bool screenshotWritten = false;
};

/// Runs the loop; on a window that cannot open it says why on `err` and runs headless. Throws only
/// what the game's frames throw. A screenshot that cannot be written (or a run that ends before its
/// last frame) is reported on `err` and leaves screenshotWritten false.
LoopResult runGameLoop(Runtime& runtime, const LoopOptions& options, std::ostream& err);

/// Draws the runtime's last frame into a software renderer of `width` × `height` and writes it as a
/// PNG (headless screenshots; also what the render benchmark measures). False with `error` set on failure.
bool writeOffscreenScreenshot(Runtime& runtime, const std::string& path, int width, int height,
                              std::string& error);

} // namespace engine
