/*
 * Steps a runtime frame by frame, in an SDL window or without one at a fixed time step, and falls
 * back to the second when no window opens. The windowed loop lends the render system a renderer
 * that lives in its own scope, so it takes it back before returning. Each windowed frame runs in a
 * fixed order: fresh input state, SDL events, the caller's scripted input, the game's step, then
 * presenting and pacing. A headless run has no window to read back, so its screenshot is rendered
 * once in software after the frames.
 */
#include "engine/platform/game_loop.h"

#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/platform/application.h"
#include "engine/platform/loop_window.h"
#include "engine/platform/png_writer.h"
#include "engine/platform/sdl_events.h"
#include "engine/platform/sdl_mixer_backend.h"
#include "engine/platform/sdl_renderer.h"
#include "engine/platform/sdl_window.h"
#include "engine/platform/window_renderer.h"
#include "engine/render/render_system.h"

#include <SDL.h>

#include <ostream>
#include <string_view>

namespace engine {

namespace {

// The step of the first windowed frame and of virtual-clock runs, and the time a frame is padded
// to when vsync does not pace it.
constexpr float TargetFrameTime = 1.0f / 60.0f;
// 2.5 ms: a frame finished sooner than this cannot have waited for a display.
constexpr double MinimumVsyncFrame = 1.0 / 400.0;

LoopResult runHeadless(Runtime& rt, const LoopOptions& options, std::ostream& err) {
    LoopResult result;
    result.ranHeadless = true;
    InputSystem& input = rt.system<InputSystem>();
    rt.system<RenderSystem>().setViewportSize(options.width, options.height);
    if (options.start) options.start();
    // A negative count means "until the window closes", which has no meaning here, so it runs no
    // frames; runGameLoop puts in a real count before it falls back to this.
    const long frames = options.frames < 0 ? 0 : options.frames;
    for (long f = 0; f < frames; ++f) {
        input.newFrame();
        if (options.beforeFrame) options.beforeFrame(f, input);
        rt.frame(LoopOptions::HeadlessFrameTime);
        ++result.frames;
        if (rt.system<ApplicationSystem>().quitRequested()) break;
    }
    // Drawn after the loop, so a run that quit early still gets a picture of the state it stopped
    // in.
    if (!options.screenshot.empty()) {
        std::string error;
        result.screenshotWritten =
            writeOffscreenScreenshot(rt, options.screenshot, options.width, options.height, error);
        if (!result.screenshotWritten)
            err << options.programName << ": screenshot not written: " << error << '\n';
    }
    return result;
}

} // namespace

// Renders into a memory surface through a temporary renderer, copies the pixels into a tightly
// packed buffer and passes that to writePng. It steps no frame, so the picture shows the runtime
// as the caller left it.
bool writeOffscreenScreenshot(Runtime& rt, const std::string& path, int width, int height,
                              std::string& error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    bool ok = false;
    if (!sdl) {
        error = SDL_GetError();
    } else {
        {
            // The inner scope ends this wrapper before SDL_DestroyRenderer frees the renderer
            // under it.
            SdlRenderer renderer(sdl);
            RenderSystem& rs = rt.system<RenderSystem>();
            // Put back after drawing, or the render system would keep a pointer to a local that is
            // gone.
            Renderer* previous = rs.renderer();
            rs.setRenderer(&renderer);
            renderer.render(rs.buildFrame());
            rs.setRenderer(previous);
        }
        // SDL may batch draw calls; presenting flushes them into the surface before its pixels are
        // read.
        SDL_RenderPresent(sdl);
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
        SDL_LockSurface(surface);
        for (int y = 0; y < height; ++y) {
            // Rows are found by pitch, which may exceed width * 4 when SDL pads them; copying only
            // width * 4 bytes (5120 for a width of 1280) leaves the padding out.
            const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
            std::copy(row, row + width * 4, rgba.begin() + static_cast<std::ptrdiff_t>(y) * width * 4);
        }
        SDL_UnlockSurface(surface);
        ok = writePng(path, width, height, rgba, error);
        SDL_DestroyRenderer(sdl);
    }
    SDL_FreeSurface(surface);
    return ok;
}

LoopResult runGameLoop(Runtime& rt, const LoopOptions& options, std::ostream& err) {
    if (options.headless) return runHeadless(rt, options, err);

    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::open(windowOptionsFor(options), error);
    if (!window) {
        err << options.programName << ": " << error << "; running headless on the virtual clock\n";
        LoopOptions headless = options;
        headless.headless = true;
        // An endless run would have no window to close, so it becomes 600 frames, ten seconds of
        // game time at 1/60 s each.
        if (headless.frames < 0) headless.frames = 600;
        return runHeadless(rt, headless, err);
    }

    if (const char* driver = SDL_GetCurrentVideoDriver();
        driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy"))
        err << options.programName << ": no display; the window is drawn offscreen (SDL video driver \""
            << driver << "\")\n";
    SdlRenderer renderer(window->renderer());
    WindowRenderer windowRenderer(*window, renderer);
    RenderSystem& rs = rt.system<RenderSystem>();
    rs.setRenderer(&windowRenderer);
    AudioSystem& audio = rt.system<AudioSystem>();
    audio.setRecording(false); // the record is for headless tests; a long session would only pile it up
    ApplicationSystem& app = rt.system<ApplicationSystem>();
    // The link mapper is captured by value, so the opener does not depend on `options` staying
    // alive. SDL_OpenURL gives 0 on success.
    app.setUrlOpener([link = options.desktopLink](const std::string& url) {
        return SDL_OpenURL((link ? link(url) : url).c_str()) == 0;
    });

    if (options.start) options.start();
    InputSystem& input = rt.system<InputSystem>();
    SdlEventPump events;
    LoopResult result;
    Uint64 last = SDL_GetPerformanceCounter();
    int quickFrames = 0; // frames in a row that presented faster than any display refreshes
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    for (long f = 0; options.frames < 0 || f < options.frames; ++f) {
        input.newFrame();
        // A closed window ends the run before this frame is stepped, so the frame is not counted.
        if (!events.pump(*window, input)) break;
        if (options.beforeFrame) options.beforeFrame(f, input);
        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        window->beginFrame();
        // The first frame has no earlier one to be timed against, so it gets the fixed step.
        rt.frame(f == 0 || options.virtualClock ? TargetFrameTime : dt);
        ++result.frames;
        const bool lastFrame = options.frames >= 0 && f + 1 == options.frames;
        if (lastFrame && !options.screenshot.empty()) {
            std::vector<std::uint8_t> rgba;
            int w = 0, h = 0;
            // Read before present(), since the back buffer's contents are not guaranteed
            // afterwards.
            result.screenshotWritten =
                window->readPixels(rgba, w, h) && writePng(options.screenshot, w, h, rgba, error);
            if (!result.screenshotWritten)
                err << options.programName
                    << ": screenshot not written: " << (error.empty() ? SDL_GetError() : error) << '\n';
        }
        window->present();
        // The run is over: no device to open for it, no wait for the next frame's time.
        if (lastFrame) break;
        if (f == 0 && options.sound) {
            // The device opens once the first screen shows (finding one takes a good part of start-up)
            // and the clips are synthesised beside the frames, the first screen's first: a voice asked
            // for before its clip is made starts once it is. Without a device nothing is heard, so
            // nothing is made.
            if (std::unique_ptr<SdlMixerBackend> mixer = SdlMixerBackend::create()) {
                audio.setBackend(std::move(mixer));
                audio.makeSamplesInBackground();
            }
            // Restarts the clock so that the time spent opening the device does not reach the game
            // as one long second frame.
            last = SDL_GetPerformanceCounter();
        }
        if (app.quitRequested()) break;
        // Without vsync (and under drivers that claim it but never wait, such as the offscreen one)
        // keep to 60 frames a second rather than a busy loop.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        // `spent` includes present(), so a working vsync shows up as a long frame. One such frame
        // resets the count, and more than 30 quick ones in a row are needed before vsync is
        // distrusted.
        quickFrames = spent < MinimumVsyncFrame ? quickFrames + 1 : 0;
        if (!window->vsync() || quickFrames > 30) {
            // Cut down to whole milliseconds: after 4 ms of work, 12.67 ms remain and the delay is
            // 12.
            if (spent < TargetFrameTime) SDL_Delay(static_cast<Uint32>((TargetFrameTime - spent) * 1000.0));
        }
    }
    if (!options.screenshot.empty() && result.frames < options.frames)
        err << options.programName << ": screenshot not written: the run ended after " << result.frames
            << " of " << options.frames << " frames\n";
    // The window and its renderer end with this function while the runtime lives on, so the
    // systems must let go of what was installed for the run.
    rs.setRenderer(nullptr);
    audio.setBackend(nullptr);
    app.setUrlOpener(nullptr);
    return result;
}

} // namespace engine
