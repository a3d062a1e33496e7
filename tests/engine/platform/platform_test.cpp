// The platform layer without a display: the letterbox, URLs, PNG files, and SDL events on an offscreen
// window reaching the engine's input in viewport pixels.
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/platform/application.h"
#include "engine/platform/device_haptics.h"
#include "engine/platform/game_loop.h"
#include "engine/platform/loop_window.h"
#include "engine/platform/png_writer.h"
#include "engine/platform/sdl_events.h"
#include "engine/platform/sdl_renderer.h"
#include "engine/platform/sdl_window.h"
#include "engine/platform/window_renderer.h"
#include "engine/render/render_system.h"

#include "common/file_bytes.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::Vector2;

// The side that limits the picture sets the other, rounded down, and the spare space is split in
// two. A 1000x1000 window gives a height of 1000 * 9 / 16 = 562, which leaves 438, so y is 219. A
// 2000x720 window gives a width of 1280 and x = 720 / 2 = 360.
TEST(Letterbox, FitsTheLargestCentredSixteenByNine) {
    struct Case {
        int w, h;
        SDL_Rect expected;
    };
    const Case cases[] = {
        {1280, 720, {0, 0, 1280, 720}},    // exact
        {1000, 1000, {0, 219, 1000, 562}}, // bars above and below
        {2000, 720, {360, 0, 1280, 720}},  // bars left and right
        {0, 0, {0, 0, 1, 1}},              // a minimised window never gives an empty viewport
    };
    for (const Case& c : cases) {
        const SDL_Rect r = engine::letterbox(c.w, c.h);
        // SDL_Rect is a plain C struct without operator==, so the fields are compared as vectors,
        // which gtest also prints when they differ.
        EXPECT_EQ((std::vector<int>{r.x, r.y, r.w, r.h}),
                  (std::vector<int>{c.expected.x, c.expected.y, c.expected.w, c.expected.h}))
            << c.w << "x" << c.h;
    }
}

// The insets are taken off the window first and the picture is then fitted and centred in what
// remains. The room is measured afterwards from the picture that letterbox returned, so both calls
// must get the same window size and insets.
TEST(Letterbox, FitsThePictureInTheSafeAreaAndMeasuresTheRoomBesideIt) {
    struct Case {
        const char* what;
        int w, h;
        engine::SafeInsets safe;
        SDL_Rect picture;
        engine::ViewportRoom room;
    };
    // Insets are listed left, top, right, bottom, and room left, right, top, bottom. With the
    // notch and home bar, 1500x738 remains: the picture is 738 * 16 / 9 = 1312 wide and starts at
    // 94 + (1500 - 1312) / 2 = 188. In the last case the picture shrinks to one pixel that still
    // lies inside the window, at x = 99.
    const Case cases[] = {
        {"16:9", 1280, 720, {}, {0, 0, 1280, 720}, {}},
        // A phone held landscape, 844x390 CSS px at twice the pixels.
        {"a phone", 1688, 780, {}, {151, 0, 1386, 780}, {151, 151, 0, 0}},
        // Its notch on the left and the home bar below: the picture sits in what is left, centred there.
        {"a phone with a notch", 1688, 780, {94, 0, 94, 42}, {188, 0, 1312, 738}, {94, 94, 0, 0}},
        {"a notch on one side only", 1688, 780, {94, 0, 0, 0}, {198, 0, 1386, 780}, {104, 104, 0, 0}},
        {"a very wide window", 3200, 720, {}, {960, 0, 1280, 720}, {960, 960, 0, 0}},
        {"insets that leave nothing", 100, 100, {500, 0, 500, 0}, {99, 49, 1, 1}, {0, 0, 49, 50}},
    };
    for (const Case& c : cases) {
        const SDL_Rect r = engine::letterbox(c.w, c.h, c.safe);
        EXPECT_EQ((std::vector<int>{r.x, r.y, r.w, r.h}),
                  (std::vector<int>{c.picture.x, c.picture.y, c.picture.w, c.picture.h}))
            << c.what;
        // Room stops at the inset, not at the window's edge. With the notch on the left only, the
        // picture starts at 198, so 198 - 94 = 104 is free there, and 1688 - 198 - 1386 = 104 on
        // the right.
        const engine::ViewportRoom room = engine::roomBeside(r, c.w, c.h, c.safe);
        EXPECT_EQ((std::vector<float>{room.left, room.right, room.top, room.bottom}),
                  (std::vector<float>{c.room.left, c.room.right, c.room.top, c.room.bottom}))
            << c.what;
    }
}

// A refused URL must return false and also never reach the opener or the record of opened URLs. A
// space is accepted, since only control characters such as the newline are ruled out.
TEST(OpenUrl, OnlyUrlsWithASchemeAndNoControlCharactersAreOpened) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"market://details?id=com.example.game", true},
        {"https://example.com/a?b=c d", true},
        {"--help", false}, // would read as an option of the program that opens it
        {"-x:foo", false},
        {"details?id=1", false}, // no scheme
        {"https:", false},       // nothing after it
        {"https://a\nb", false},
        {"", false},
    };
    // openURL is called statically but acts on this runtime's ApplicationSystem, so the runtime
    // has to exist before the first call.
    engine::Runtime rt;
    std::vector<std::string> opened;
    auto& app = rt.system<engine::ApplicationSystem>();
    // The opener stands in for the platform's own, so the test starts no browser. It captures the
    // local vector by reference, and returning true reports the URL as opened.
    app.setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(engine::Application::openURL(c.url), c.openable) << c.url;
        if (c.openable) expected.emplace_back(c.url);
    }
    // Comparing whole lists checks the order too, and that each accepted URL was passed on once,
    // unchanged.
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(app.openedUrls(), expected);
}

// The file is read back with zlib alone instead of an image library. Red steps by 40 from pixel to
// pixel (0 to 200), so a swapped pixel or row would show.
TEST(PngWriter, WritesPixelsThatDecodeBack) {
    const int w = 3, h = 2;
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < w * h; ++i)
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(i * 40), 10, 200, 255});
    const auto path = test_files::freshTestFolder("png_writer_").append("test.png").string();
    std::string error;
    ASSERT_TRUE(engine::writePng(path, w, h, rgba, error)) << error;
    std::ifstream in(path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);

    // The one IDAT chunk holds the rows, each after its filter byte.
    const std::size_t idat = file.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    // A PNG chunk is a four-byte big-endian length, a four-byte type, then the data. Stepping back
    // 4 from the type reaches the length, and p + 8 is the first byte of data.
    const auto* p = reinterpret_cast<const unsigned char*>(file.data()) + idat - 4;
    const uLong length = (uLong(p[0]) << 24) | (uLong(p[1]) << 16) | (uLong(p[2]) << 8) | p[3];
    // Each row is one filter byte plus 3 * 4 colour bytes, so 13 bytes, and two rows make 26.
    std::vector<std::uint8_t> raw((w * 4 + 1) * h);
    // uncompress reads this as the room in the buffer and overwrites it with the number of bytes
    // written, so it must be set before the call.
    uLongf rawSize = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &rawSize, p + 8, length), Z_OK);
    ASSERT_EQ(rawSize, raw.size());
    for (int y = 0; y < h; ++y) {
        // Filter type 0 means the row is stored as it is, which is what lets the bytes after it be
        // compared directly with the source pixels.
        EXPECT_EQ(raw[y * (w * 4 + 1)], 0);
        EXPECT_TRUE(std::equal(rgba.begin() + y * w * 4, rgba.begin() + (y + 1) * w * 4,
                               raw.begin() + y * (w * 4 + 1) + 1));
    }
    // Both failures must come back as false: a folder that does not exist, and 3 bytes where 3 * 2
    // * 4 = 24 are needed.
    EXPECT_FALSE(engine::writePng("/nonexistent-folder/x.png", w, h, rgba, error));
    EXPECT_FALSE(engine::writePng(path, w, h, {1, 2, 3}, error)) << "a buffer of the wrong size";
}

// One headless frame with a screenshot path that cannot be written forces the loop to print a
// message, whose prefix is then checked.
TEST(GameLoop, ItsMessagesAndWindowCarryTheProgramNameTheAppGives) {
    engine::Runtime rt;
    engine::LoopOptions options;
    options.headless = true;
    options.frames = 1;
    options.programName = "kite";
    options.screenshot = "/nonexistent-folder/x.png";
    std::ostringstream err;
    engine::runGameLoop(rt, options, err);
    // rfind with position 0 can match only at the very start, so this is a starts-with test; the
    // reason that follows the prefix is left open.
    EXPECT_EQ(err.str().rfind("kite: screenshot not written: ", 0), 0u) << err.str();

    // With no title set, the window falls back to the program name; a title, once given, wins over
    // it.
    EXPECT_EQ(engine::windowOptionsFor(options).title, "kite");
    options.title = "Kite Duel";
    EXPECT_EQ(engine::windowOptionsFor(options).title, "Kite Duel");
}

/// An offscreen window: SDL's offscreen video driver needs no display.
class OffscreenWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its video driver when video is initialised, so the variable has to be set
        // before the window is opened.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::SdlWindow::Options options;
        options.width = 1000;
        // A square window puts 219-pixel bars above and below the picture, so a test can tell
        // window pixels from viewport pixels by y.
        options.height = 1000;
        options.vsync = false;
        std::string error;
        window = engine::SdlWindow::open(options, error);
        if (!window) GTEST_SKIP() << "no offscreen video: " << error;
    }

    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error. It copies the event, so the caller may reuse its own.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    std::unique_ptr<engine::SdlWindow> window;
};

// Events are queued first and turned into engine input by one pump after newFrame. Four events go
// in, but just the mouse and the finger are pointer events, hence the count of two.
TEST_F(OffscreenWindow, MouseFingersAndKeysReachTheInputInViewportPixels) {
    engine::Runtime rt;
    auto& input = rt.system<engine::InputSystem>();
    engine::SdlEventPump pump;
    ASSERT_EQ(window->viewport().y, 219); // a square window letterboxes the 16:9 game

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = 500;
    e.button.y = 500;
    push(e);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window, unlike the mouse's pixels: 0.25 of
    // 1000 is x = 250.
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.5f;
    push(e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_A;
    push(e);
    e.key.repeat = 1; // held keys repeat; the game sees one press
    push(e);

    input.newFrame();
    EXPECT_TRUE(pump.pump(*window, input));
    const auto& events = input.pointerEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].pointerId, engine::InputSystem::MousePointerId);
    EXPECT_NEAR(events[0].position.x, 500.0f, 0.5f);
    EXPECT_NEAR(events[0].position.y, 500.0f - 219.0f, 0.5f);
    // SDL's finger id 77 is not passed on: the engine hands out its own small pointer numbers.
    EXPECT_EQ(events[1].pointerId, 0) << "the first finger is pointer 0";
    EXPECT_NEAR(events[1].position.x, 250.0f, 0.5f);
    // The key is asked for after a whole engine frame has run on the pumped input.
    rt.frame(1.0f / 60.0f);
    EXPECT_TRUE(engine::Input::getKeyDown(engine::KeyCode::A));

    e = {};
    e.type = SDL_QUIT;
    push(e);
    input.newFrame();
    EXPECT_FALSE(pump.pump(*window, input)) << "closing the window ends the loop";
}

// Requests made within one frame are merged field by field: strength is the greater, 1.4, capped
// at 1, and duration is the longer, 0.2, though they come from different calls.
TEST_F(OffscreenWindow, EachRumbleAlsoReachesTheDevicesOwnMotorOnce) {
    struct Motor : engine::DeviceHaptics {
        std::vector<std::pair<float, float>> played;
        void vibrate(float strength, float seconds) override { played.emplace_back(strength, seconds); }
    } motor;
    engine::Runtime rt;
    auto& input = rt.system<engine::InputSystem>();
    engine::SdlEventPump pump;
    pump.setDeviceHaptics(&motor);
    input.rumble(1.4f, 0.1f);
    input.rumble(0.3f, 0.2f); // the same frame's requests make one, the strongest and longest
    input.newFrame();
    EXPECT_TRUE(pump.pump(*window, input));
    ASSERT_EQ(motor.played.size(), 1u);
    EXPECT_FLOAT_EQ(motor.played[0].first, 1.0f);
    EXPECT_FLOAT_EQ(motor.played[0].second, 0.2f);
    // No rumble was asked for since the last pump, so this one must not call the motor again.
    input.newFrame();
    EXPECT_TRUE(pump.pump(*window, input));
    EXPECT_EQ(motor.played.size(), 1u) << "a request plays once";
}

// A finger and a mouse press at the same spot, (250, 300) in the window, must give the same
// viewport point, (250, 81), after drawing has changed the renderer's selected viewport.
TEST_F(OffscreenWindow, FingersLandWhereTheMouseDoesOnceAFrameIsDrawn) {
    engine::Runtime rt;
    auto& input = rt.system<engine::InputSystem>();
    engine::SdlEventPump pump;
    // SDL's renderer rescales fingers to the viewport selected when they come; a drawn frame leaves
    // the whole output selected.
    engine::SdlRenderer sdl(window->renderer());
    engine::WindowRenderer renderer(*window, sdl);
    auto& render = rt.system<engine::RenderSystem>();
    render.setRenderer(&renderer);
    window->beginFrame();
    render.draw();
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 5;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.3f;
    push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 250;
    e.button.y = 300;
    push(e);
    input.newFrame();
    ASSERT_TRUE(pump.pump(*window, input));
    const auto& events = input.pointerEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NEAR(events[0].position.x, events[1].position.x, 1.0f);
    EXPECT_NEAR(events[0].position.y, events[1].position.y, 1.0f);
    EXPECT_NEAR(events[0].position.y, 300.0f - 219.0f, 1.0f);
    // The renderer is a local declared after the runtime, so it is destroyed first. Unhooking it
    // keeps the render system from holding a pointer to a dead object.
    render.setRenderer(nullptr);
}

// Positions outside the picture are kept as they are, below 0 or beyond its width, instead of
// being clamped, so a game can use touches in the bars.
TEST_F(OffscreenWindow, AFingerInABarLandsBesideTheViewportNotOnItsEdge) {
    SDL_SetWindowSize(window->window(), 1688, 780);
    // The window was resized through SDL directly, so the letterbox is worked out again here:
    // (1688 - 1386) / 2 = 151.
    window->updateViewport();
    ASSERT_EQ(window->viewport().x, 151);
    engine::Runtime rt;
    auto& input = rt.system<engine::InputSystem>();
    engine::SdlEventPump pump;
    engine::SdlRenderer sdl(window->renderer());
    engine::WindowRenderer renderer(*window, sdl);
    auto& render = rt.system<engine::RenderSystem>();
    render.setRenderer(&renderer);
    EXPECT_EQ(render.roomBeside(), (engine::ViewportRoom{151, 151, 0, 0}));
    window->beginFrame();
    render.draw();
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 1;
    e.tfinger.x = 75.0f / 1688.0f; // the middle of the left bar
    e.tfinger.y = 0.5f;
    push(e);
    e.tfinger.fingerId = 2;
    e.tfinger.x = (1688.0f - 75.0f) / 1688.0f; // and of the right one
    push(e);
    input.newFrame();
    ASSERT_TRUE(pump.pump(*window, input));
    const auto& events = input.pointerEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NEAR(events[0].position.x, 75.0f - 151.0f, 1.0f);
    EXPECT_NEAR(events[0].position.y, 390.0f, 1.0f);
    // The right finger is at 1688 - 75 = 1613 in the window. Less the 151 of the left bar that is
    // 1462, which is 76 past the picture's width of 1386.
    EXPECT_NEAR(events[1].position.x, 1386.0f + 76.0f, 1.0f);
    render.setRenderer(nullptr);
}

// Scancodes name a key's position, not the letter printed on it. SDL numbers the 0 key after 9, so
// both ends of the digits are checked; keypad Enter shares Return, and a key without a counterpart
// gives None.
TEST(KeyMapping, KeysKeepTheirPlaceWhateverTheLayout) {
    EXPECT_EQ(engine::keyCodeFromScancode(SDL_SCANCODE_A), engine::KeyCode::A);
    EXPECT_EQ(engine::keyCodeFromScancode(SDL_SCANCODE_D), engine::KeyCode::D);
    EXPECT_EQ(engine::keyCodeFromScancode(SDL_SCANCODE_0), engine::KeyCode::Alpha0);
    EXPECT_EQ(engine::keyCodeFromScancode(SDL_SCANCODE_9), engine::KeyCode::Alpha9);
    EXPECT_EQ(engine::keyCodeFromScancode(SDL_SCANCODE_F11), engine::KeyCode::F11);
    EXPECT_EQ(engine::keyCodeFromScancode(SDL_SCANCODE_LEFT), engine::KeyCode::LeftArrow);
    EXPECT_EQ(engine::keyCodeFromScancode(SDL_SCANCODE_KP_ENTER), engine::KeyCode::Return);
    EXPECT_EQ(engine::keyCodeFromScancode(SDL_SCANCODE_CAPSLOCK), engine::KeyCode::None);
}

} // namespace
