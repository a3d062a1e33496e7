// The frame loop in a web page: the browser calls each frame (at the display's rate), so the loop is
// an object that lives from the first frame to the last instead of a function that blocks.
#include "engine/platform/start_game_loop.h"

#ifdef __EMSCRIPTEN__

#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/platform/application.h"
#include "engine/platform/browser_page.h"
#include "engine/platform/loop_window.h"
#include "engine/platform/sdl_events.h"
#include "engine/platform/sdl_mixer_backend.h"
#include "engine/platform/sdl_renderer.h"
#include "engine/platform/sdl_window.h"
#include "engine/platform/window_renderer.h"
#include "engine/render/render_system.h"

#include <SDL.h>
#include <emscripten.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string_view>

namespace engine {

namespace {

constexpr float TargetFrameTime = 1.0f / 60.0f;
constexpr int PageMultisamples = 4;
/// Seconds between two frames past which the browser is taken to have stopped calling frames.
constexpr double ResumeGap = 0.25;

// clang-format off
// The browser opens store links itself: a phone's browser hands market: links to the store.
EM_JS(int, mokado_open_url, (const char* url), {
    try {
        return window.open(UTF8ToString(url), "_blank", "noopener") ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// A hidden page is a window that lost focus, as on the desktop: the game pauses its fight. The
// browser stops calling frames while the page is hidden, so the game sees it on its first frame back.
EM_JS(void, mokado_watch_visibility, (unsigned windowId), {
    document.addEventListener("visibilitychange", function() {
        if (document.visibilityState === "hidden") _mokado_page_hidden(windowId);
    });
});
// clang-format on

bool openInBrowser(const std::string& url) {
    return mokado_open_url(url.c_str()) != 0;
}

class BrowserLoop {
public:
    BrowserLoop(Runtime& rt, const LoopOptions& options, std::ostream& err, LoopDone done)
        : rt_(rt), options_(options), err_(err), done_(std::move(done)) {}

    /// Opens the window and sound, loads the scene; false when the window cannot open.
    bool open(std::string& error) {
        SdlWindow::Options window = windowOptionsFor(options_);
        // A phone's GPU smooths edges with a few samples per pixel for little more than the fill: shapes
        // then need no fringe of their own, which is two triangles of every three a shape makes.
        window.multisamples = PageMultisamples;
        window_ = SdlWindow::open(window, error);
        if (!window_) return false;
        SdlRendererOptions drawing;
        if (window_->multisampled()) drawing.antiAlias = false;
        renderer_ = std::make_unique<SdlRenderer>(window_->renderer(), drawing);
        windowRenderer_ = std::make_unique<WindowRenderer>(*window_, *renderer_);
        window_->setSafeArea(browser::safeArea());
        rt_.system<RenderSystem>().setRenderer(windowRenderer_.get());
        rt_.system<ApplicationSystem>().setUrlOpener(openInBrowser);
        mokado_watch_visibility(SDL_GetWindowID(window_->window()));
        // SDL learns of a touch screen only from its first touch: until then a phone would show its key
        // hints.
        if (browser::touchFirst()) rt_.system<InputSystem>().setLastInputKind(InputKind::Touch);
        if (!options_.screenshot.empty())
            err_ << options_.programName
                 << ": screenshot not written: a page cannot write files (take the browser's own)\n";
        if (options_.start) options_.start();
        return true;
    }

    /// One frame; false once the run is over.
    bool frame() {
        if (options_.frames >= 0 && frame_ >= options_.frames) return false;
        // The sound starts once the first frame is on screen (startSound).
        if (frame_ == 1) startSound();
        InputSystem& input = rt_.system<InputSystem>();
        input.newFrame();
        if (!events_.pump(*window_, input)) return false;
        if (options_.beforeFrame) options_.beforeFrame(frame_, input);
        // A run of a set number of frames is a scripted one: it keeps to the virtual clock so that
        // scripted input lands in the same game state however fast the browser draws.
        const double now = emscripten_get_now() / 1000.0;
        const bool scripted = options_.frames >= 0;
        // After a long gap (the page was hidden, or the browser froze it) the game goes on from where
        // it was instead of catching up on the time away.
        const bool resumed = now - last_ > ResumeGap;
        const float dt =
            frame_ == 0 || scripted || resumed ? TargetFrameTime : static_cast<float>(now - last_);
        last_ = now;
        // The page may turn or change its notch's side at any time; the picture follows.
        window_->setSafeArea(browser::safeArea());
        window_->beginFrame();
        rt_.frame(dt);
        // The phone shakes with the game's rumble at once; the next pump plays it on gamepads too.
        if (const std::optional<InputSystem::Rumble> rumble = input.pendingRumble())
            browser::vibrate(rumble->seconds);
        window_->present();
        ++result_.frames;
        if (frame_ == 0) browser::reportFirstFrame();
        ++frame_;
        return !rt_.system<ApplicationSystem>().quitRequested();
    }

    /// Makes every clip's samples and opens the sound device. A page has no thread to make them beside
    /// the frames, and browsers play nothing before the first tap anyway, so this waits for the first
    /// frame to be shown: the menu appears a third of a second sooner. A loop the first frame started
    /// (the menu's music) starts over on the device; the page resumes the sound on the first touch.
    void startSound() {
        AudioSystem& audio = rt_.system<AudioSystem>();
        audio.makeSamplesNow();
        if (options_.sound) {
            if (std::unique_ptr<SdlMixerBackend> mixer = SdlMixerBackend::create())
                audio.setBackend(std::move(mixer));
        }
    }

    /// Stops the browser calling frames, lets go of the window, and hands over to `done`; the loop
    /// deletes itself, since nothing else holds it.
    void finish(std::exception_ptr thrown) {
        emscripten_cancel_main_loop();
        rt_.system<RenderSystem>().setRenderer(nullptr);
        rt_.system<AudioSystem>().setBackend(nullptr);
        rt_.system<ApplicationSystem>().setUrlOpener(nullptr);
        windowRenderer_.reset();
        renderer_.reset();
        window_.reset();
        LoopDone done = std::move(done_);
        const LoopResult result = result_;
        delete this;
        done(result, thrown);
    }

    /// For a window that did not open: the loop is dropped and only its `done` is kept.
    LoopDone abandon() {
        LoopDone done = std::move(done_);
        delete this;
        return done;
    }

    static void callback(void* self) {
        auto* loop = static_cast<BrowserLoop*>(self);
        bool more = false;
        try {
            more = loop->frame();
        } catch (...) {
            loop->finish(std::current_exception());
            return;
        }
        if (!more) loop->finish(nullptr);
    }

private:
    Runtime& rt_;
    const LoopOptions& options_;
    std::ostream& err_;
    LoopDone done_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<WindowRenderer> windowRenderer_;
    SdlEventPump events_;
    LoopResult result_;
    long frame_ = 0;
    double last_ = 0.0;
};

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void mokado_page_hidden(unsigned windowId) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    e.window.windowID = windowId;
    SDL_PushEvent(&e);
}

void startGameLoop(Runtime& runtime, const LoopOptions& options, std::ostream& err, LoopDone done) {
    // Headless runs need no page: they run through at once on the virtual clock.
    if (options.headless) {
        runGameLoopNow(runtime, options, err, done);
        return;
    }
    auto* loop = new BrowserLoop(runtime, options, err, std::move(done));
    std::string error;
    bool opened = false;
    try {
        opened = loop->open(error);
    } catch (...) {
        loop->finish(std::current_exception());
        return;
    }
    if (!opened) {
        // As on a desktop without a display: say why, and run headless.
        const LoopDone kept = loop->abandon();
        err << options.programName << ": " << error << "; running headless on the virtual clock\n";
        LoopOptions headless = options;
        headless.headless = true;
        if (headless.frames < 0) headless.frames = 600;
        runGameLoopNow(runtime, headless, err, kept);
        return;
    }
    // 0: at the display's rate (requestAnimationFrame); false: return now, the page calls frames.
    emscripten_set_main_loop_arg(&BrowserLoop::callback, loop, 0, false);
}

} // namespace engine

#endif
