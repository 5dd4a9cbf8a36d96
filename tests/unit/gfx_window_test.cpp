// The window side of input: our letterbox mapping at several window sizes, SDL events turned into
// fingers, back key and tilt, and the remembered fullscreen choice.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gfx/letterbox.hpp"
#include "platform/gfx/window.hpp"
#include "platform/gfx/window_input.hpp"

namespace {

using rt::Vec2;

// Checks how window pixels and SDL events become positions on a 1024 x 768 logical screen and
// calls on an input sink. The mapping, the size parser and the fullscreen setting are tested as
// plain functions. The input tests build SDL events by hand, feed them to one WindowInput and
// compare the sink's whole call log, so a missing, extra or reordered call fails. WindowInput
// remembers held fingers and keys between events, which makes the order of the feeds part of each
// test. The last test sends an event through SDL's own queue to a real window.
TEST(Letterbox, WindowCornersAndCentreMapOntoTheLogicalScreen) {
    // The scale is the smaller of w / 1024 and h / 768, and the space left over is split evenly.
    // For 1280 x 720 that is min(1.25, 0.9375) = 0.9375, a picture of 960 x 720 and bars of (1280
    // - 960) / 2 = 160.
    struct Case {
        int w, h;
        rt::LetterboxRect box;  // where the picture sits
    } cases[] = {
        {1024, 768, {0, 0, 1024, 768, 1}},       {2048, 1536, {0, 0, 2048, 1536, 2}},
        {1280, 720, {160, 0, 960, 720, 0.9375}},  // bars left and right
        {800, 800, {0, 100, 800, 600, 0.78125}},  // bars above and below
        {2000, 768, {488, 0, 1024, 768, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        rt::LetterboxRect b = rt::letterbox(c.w, c.h);
        EXPECT_EQ(b.x, c.box.x);
        EXPECT_EQ(b.y, c.box.y);
        EXPECT_EQ(b.w, c.box.w);
        EXPECT_EQ(b.h, c.box.h);
        EXPECT_DOUBLE_EQ(b.scale, c.box.scale);
        // The right and bottom edges are one past the last pixel, so they map to exactly 1024 and
        // 768.
        double l = b.x, t = b.y, r = b.x + b.w, bt = b.y + b.h;
        EXPECT_EQ(rt::windowToLogical({l, t}, c.w, c.h), (Vec2{0, 0}));
        EXPECT_EQ(rt::windowToLogical({r, t}, c.w, c.h), (Vec2{1024, 0}));
        EXPECT_EQ(rt::windowToLogical({r, bt}, c.w, c.h), (Vec2{1024, 768}));
        EXPECT_EQ(rt::windowToLogical({l, bt}, c.w, c.h), (Vec2{0, 768}));
        Vec2 mid = rt::windowToLogical({(l + r) / 2, (t + bt) / 2}, c.w, c.h);
        EXPECT_DOUBLE_EQ(mid.x, 512);
        EXPECT_DOUBLE_EQ(mid.y, 384);
        // The window's own corners lie on the bars when there are any: they clamp to the screen's corners.
        EXPECT_EQ(rt::windowToLogical({0, 0}, c.w, c.h), (Vec2{0, 0}));
        EXPECT_EQ(rt::windowToLogical({double(c.w), double(c.h)}, c.w, c.h), (Vec2{1024, 768}));
    }
    // A point inside a bar keeps its position along the bar.
    EXPECT_EQ(rt::windowToLogical({50, 360}, 1280, 720), (Vec2{0, 384}));
    // Here x is 400 / 0.78125 = 512, while y is 30 - 100, above the picture, and clamps to 0.
    EXPECT_EQ(rt::windowToLogical({400, 30}, 800, 800), (Vec2{512, 0}));
}

TEST(WindowSize, ParsesWidthByHeight) {
    int w = 0, h = 0;
    EXPECT_TRUE(rt::parseWindowSize("1280x720", w, h));
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_TRUE(rt::parseWindowSize("800X600", w, h));
    // Both numbers must be present, unsigned and followed by nothing else. "10x10" is well formed
    // but still refused, so there is a lower limit on the size as well.
    for (const char* bad : {"1280", "x720", "1280x", "12a0x720", "1280x720x1", "10x10", "-800x600", ""})
        EXPECT_FALSE(rt::parseWindowSize(bad, w, h)) << bad;
}

TEST(WindowConfig, RemembersFullscreenAndReadsABrokenFileAsWindowed) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "gfx_window_cfg";
    // Files left by an earlier run would spoil the "no file yet" check. It also means the first
    // write below has to create the directory itself.
    std::filesystem::remove_all(dir);
    EXPECT_FALSE(rt::readFullscreenSetting(dir.string()));  // no file yet
    ASSERT_TRUE(rt::writeFullscreenSetting(dir.string(), true));
    EXPECT_TRUE(rt::readFullscreenSetting(dir.string()));
    ASSERT_TRUE(rt::writeFullscreenSetting(dir.string(), false));
    EXPECT_FALSE(rt::readFullscreenSetting(dir.string()));
    for (const char* broken : {"fullscreen=yes\n", "\x01\x02\xff", "", "fullscreen 1"}) {
        // Opening the stream replaces the previous content, and the temporary closes at the end of
        // the statement, before the setting is read.
        std::ofstream(dir / "window.cfg") << broken;
        EXPECT_FALSE(rt::readFullscreenSetting(dir.string())) << broken;
    }
    // A Windows line end after the value must not turn a valid setting into a broken one.
    std::ofstream(dir / "window.cfg") << "fullscreen=1\r\n";
    EXPECT_TRUE(rt::readFullscreenSetting(dir.string()));
    EXPECT_FALSE(rt::readFullscreenSetting(""));
    std::filesystem::remove_all(dir);
}

// What the device layer reported, one line a call.
struct SinkLog : rt::InputSink {
    std::vector<std::string> calls;
    // Only the latest tilt is kept and it never enters calls, so tilt reports do not disturb the
    // comparisons of the call log. It starts at the rest position.
    Vec2 tilt{0.33, 0};
    // Rounds to whole logical units, so small floating-point differences in the mapping do not
    // change the logged text.
    static std::string at(Vec2 p) {
        return std::to_string(int(std::lround(p.x))) + "," + std::to_string(int(std::lround(p.y)));
    }
    void fingerDown(int f, Vec2 p) override { calls.push_back("down " + std::to_string(f) + " " + at(p)); }
    void fingerMove(int f, Vec2 p) override { calls.push_back("move " + std::to_string(f) + " " + at(p)); }
    void fingerUp(int f, Vec2 p) override { calls.push_back("up " + std::to_string(f) + " " + at(p)); }
    void backKey(bool down) override { calls.push_back(down ? "back down" : "back up"); }
    void tiltTarget(Vec2 g) override { tilt = g; }
    void quitRequested() override { calls.push_back("quit"); }
};

// The which field tells an ordinary mouse (0 here) from SDL_TOUCH_MOUSEID, the id SDL puts on
// mouse events it makes from touches.
SDL_Event mouseButton(bool down, int button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = static_cast<Uint8>(button);
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}
SDL_Event mouseMove(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}
// SDL gives touch positions as fractions of the window from 0 to 1, not in pixels like the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// A held key makes SDL send further key-down events with repeat set; mod carries the modifiers in
// force at that moment.
SDL_Event key(bool down, SDL_Keycode k, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// A 2048 x 768 window: the screen sits between bars at x 512..1536 at scale 1.
class WindowInputTest : public ::testing::Test {
protected:
    // The window size goes in with each event. The fixture is built anew for each test, so no
    // finger or key stays held from one test to the next.
    rt::WindowInput::Action feed(const SDL_Event& e) { return in.handle(e, 2048, 768, sink); }
    rt::WindowInput in;
    SinkLog sink;
};

// The left button is finger 0 and the right is finger 1. At scale 1 the logical x is the window x
// minus 512, so 700 becomes 188 and 720 becomes 208.
TEST_F(WindowInputTest, MouseButtonsAreFingersThatMoveOnlyWhilePressed) {
    feed(mouseMove(600, 100));                           // hovering: no finger
    feed(mouseButton(true, SDL_BUTTON_LEFT, 612, 110));  // finger 0 at logical (100, 110)
    feed(mouseMove(700, 200));
    feed(mouseButton(true, SDL_BUTTON_RIGHT, 1000, 300));
    feed(mouseMove(720, 220));  // both held: both follow
    feed(mouseButton(false, SDL_BUTTON_LEFT, 720, 220));
    // The release is reported where it happened, 730 - 512 = 218, not at the last move.
    feed(mouseButton(false, SDL_BUTTON_RIGHT, 730, 230));
    feed(mouseMove(800, 300));
    // The touch itself already arrives as a finger event, so counting its mouse copy would report
    // one touch twice.
    feed(mouseButton(true, SDL_BUTTON_LEFT, 600, 100, SDL_TOUCH_MOUSEID));  // a touch's mouse copy
    EXPECT_EQ(sink.calls,
              (std::vector<std::string>{"down 0 100,110", "move 0 188,200", "down 1 488,300",
                                        "move 0 208,220", "move 1 208,220", "up 0 208,220", "up 1 218,230"}));
}

// Fractions are turned into window pixels first and then go through the letterbox: 0.75 * 2048 =
// 1536, less the 512 bar, is logical 1024. SDL's touch ids are arbitrary, so 7 and 9 become
// fingers 0 and 1 in order of arrival.
TEST_F(WindowInputTest, TouchesTakeTheFirstFreeFingerInWindowCoordinates) {
    feed(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));   // window (1024, 384) -> screen centre
    feed(finger(SDL_FINGERDOWN, 9, 0.25f, 0.0f));  // window (512, 0) -> top-left corner
    feed(finger(SDL_FINGERDOWN, 11, 0.9f, 0.9f));  // a third finger has no slot
    feed(finger(SDL_FINGERMOTION, 9, 0.75f, 1.0f));
    feed(finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    // Touch 11 is still down but does not inherit the freed slot; only a new touch takes it.
    feed(finger(SDL_FINGERDOWN, 12, 0.5f, 0.25f));  // finger 0 is free again
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"down 0 512,384", "down 1 0,0", "move 1 1024,768",
                                                    "up 0 512,384", "down 0 512,192"}));
}

TEST_F(WindowInputTest, EscapeAndTheAndroidBackKeyAreTheBackKey) {
    feed(key(true, SDLK_ESCAPE));
    // Passing the repeat on would add a second "back down" to the log before the release.
    feed(key(true, SDLK_ESCAPE, KMOD_NONE, true));  // held: no second press
    feed(key(false, SDLK_ESCAPE));
    feed(key(true, SDLK_AC_BACK));
    feed(key(false, SDLK_AC_BACK));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    feed(quit);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"back down", "back up", "back down", "back up", "quit"}));
    // The fullscreen switch comes back as the return value, not as a sink call, so the caller of
    // handle has to act on it. Return does this only together with Alt.
    EXPECT_EQ(feed(key(true, SDLK_F11)), rt::WindowInput::Action::ToggleFullscreen);
    EXPECT_EQ(feed(key(true, SDLK_RETURN, KMOD_LALT)), rt::WindowInput::Action::ToggleFullscreen);
    EXPECT_EQ(feed(key(true, SDLK_RETURN)), rt::WindowInput::Action::None);
}

// Up and down change the tilt's x and left and right its y, both added to the rest value (0.33,
// 0). An arrow adds 0.33, or 1 with Shift, and a fully pushed stick 0.66. The steps build on each
// other: keys and stick positions stay as they are until a later event changes them.
TEST_F(WindowInputTest, ArrowsAndTheStickMoveTheTiltAroundItsRest) {
    struct Step {
        SDL_Event e;
        Vec2 tilt;
    };
    SDL_Event stickX{}, stickY{}, stickBack{};
    stickX.type = stickY.type = stickBack.type = SDL_CONTROLLERAXISMOTION;
    stickX.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    stickX.caxis.value = 32767;
    stickY.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    stickY.caxis.value = -32767;
    stickBack.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    stickBack.caxis.value = 900;  // a resting stick reads as centred
    // Pressing Shift alone recomputes the arrow already held: Down goes from 0.33 + 0.33 to 0.33 +
    // 1. Releasing Down then leaves Up, 0.33 - 1 = -0.67. Shift is not released in this list, yet
    // the stick steps still reach only 0.66.
    const Step steps[] = {
        {key(true, SDLK_RIGHT), {0.33, 0.33}},
        {key(true, SDLK_DOWN), {0.66, 0.33}},
        {key(false, SDLK_RIGHT), {0.66, 0}},
        {key(true, SDLK_LSHIFT, KMOD_LSHIFT), {1.33, 0}},  // Shift makes the step 1
        {key(true, SDLK_UP, KMOD_LSHIFT), {0.33, 0}},      // up and down cancel
        {key(false, SDLK_DOWN, KMOD_LSHIFT), {-0.67, 0}},
        {key(false, SDLK_UP, KMOD_LSHIFT), {0.33, 0}},
        {stickX, {0.33, 0.66}},
        {stickY, {0.33 - 0.66, 0.66}},
        {stickBack, {0.33 - 0.66, 0}},
    };
    for (const Step& s : steps) {
        feed(s.e);
        EXPECT_NEAR(sink.tilt.x, s.tilt.x, 1e-9);
        EXPECT_NEAR(sink.tilt.y, s.tilt.y, 1e-9);
    }
}

// The releases for keys and buttons may go to another window once focus is gone, so the input has
// to end them itself. The fingers come up first, in order and at their last positions, followed by
// the back key; the held arrow is dropped and the tilt returns to rest. The touch is finger 1 here
// because the mouse and touches share the same slots.
TEST_F(WindowInputTest, LosingFocusReleasesWhatIsHeld) {
    feed(mouseButton(true, SDL_BUTTON_LEFT, 612, 110));
    feed(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    feed(key(true, SDLK_ESCAPE));
    feed(key(true, SDLK_LEFT));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    feed(focus);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"down 0 100,110", "down 1 512,384", "back down",
                                                    "up 0 100,110", "up 1 512,384", "back up"}));
    EXPECT_EQ(sink.tilt, rt::WindowInput::kRestTilt);
    EXPECT_FALSE(in.fingerDown(0));
    // The key's release after focus comes back changes nothing.
    feed(key(false, SDLK_ESCAPE));
    // Escape no longer counts as held, so its late release must not produce a second "back up".
    EXPECT_EQ(sink.calls.back(), "back up");
    EXPECT_EQ(sink.calls.size(), 6u);
}

// A real window on SDL's dummy driver: its logical size must not map the events a second time.
TEST(WindowEvents, MouseEventsAreMappedOnceThroughOurLetterbox) {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    // The text is copied because changing the variable may invalidate the pointer getenv returned;
    // later on, old only tells whether the variable was set.
    std::string saved = old ? old : "";
    // SDL chooses its video driver when video starts, so this has to come before the Window is
    // made.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    {
        rt::WindowOptions opts;
        opts.width = 2048;
        opts.height = 768;
        opts.sizeGiven = true;
        rt::Window win(opts);
        if (!win.ok()) GTEST_SKIP() << "no dummy video driver: " << win.error();
        EXPECT_FALSE(win.fullscreen());
        // The backend reports the logical width, not the window's 2048.
        EXPECT_EQ(win.backend().width(), 1024);
        SinkLog sink;
        // Window x 1024 less the 512 bar is logical 512. If SDL had already mapped it to 512, our
        // letterbox would subtract the bar again and report 0.
        SDL_Event e = mouseButton(true, SDL_BUTTON_LEFT, 1024, 192);
        // SDL's renderer adjusts only mouse events that belong to its own window, so without this
        // id a second mapping could not show up here.
        e.button.windowID = SDL_GetWindowID(win.sdlWindow());
        SDL_PushEvent(&e);
        win.pumpEvents(sink);
        EXPECT_EQ(sink.calls, std::vector<std::string>{"down 0 512,192"});
        // Drawing goes through the same letterbox: the screen between the bars, at scale 1.
        SDL_Rect vp;
        // SDL gives the viewport in units of the render scale; at scale 1 these are window pixels,
        // so x must equal the bar width (2048 - 1024) / 2 = 512.
        SDL_RenderGetViewport(win.renderer(), &vp);
        float sx = 0, sy = 0;
        SDL_RenderGetScale(win.renderer(), &sx, &sy);
        EXPECT_EQ(vp.x, 512);
        EXPECT_EQ(vp.w, 1024);
        EXPECT_EQ(vp.h, 768);
        EXPECT_EQ(sx, 1.0f);
    }
    // The environment belongs to the whole process. A variable that was not set before is removed
    // rather than left empty.
    if (old)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
