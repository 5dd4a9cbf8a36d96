#pragma once
// Turns the window's SDL events into what the input state hears (InputSink), in logical screen
// coordinates through our own letterbox mapping. Kept apart from the window so it can be tested
// with made-up events and no video driver.
#include <cstdint>

#include "platform/gfx/input_sink.hpp"
#include "platform/util/vec2.hpp"

union SDL_Event;

namespace rt {

class WindowInput {
public:
    enum class Action { None, ToggleFullscreen };

    // Upright in landscape: gravity straight down the screen.
    static constexpr Vec2 kRestTilt{0.33, 0};
    static constexpr double kArrowStep = 0.33, kShiftArrowStep = 1.0, kStickRange = 0.66;

    // winW, winH: the window's size in the units of its mouse events. The events must carry window
    // coordinates (the window pumps them with SDL's own logical-size mapping switched off).
    Action handle(const SDL_Event& e, int winW, int winH, InputSink& sink);
    // Focus lost: lift held fingers, release the back key and the arrows, so nothing stays held.
    void releaseAll(InputSink& sink);

    Vec2 tiltTarget() const { return tilt_; }
    bool fingerDown(int finger) const { return finger >= 0 && finger < 2 && slots_[finger].down; }

    void setLogicalSize(int w, int h) {
        logicalW_ = w;
        logicalH_ = h;
    }

private:
    struct Slot {
        bool down = false;
        bool touch = false;  // held by a touch (else by a mouse button)
        int64_t fingerId = 0;
        Vec2 pos;
    };
    void press(int slot, bool touch, int64_t id, Vec2 pos, InputSink& sink);
    void move(int slot, Vec2 pos, InputSink& sink);
    void lift(int slot, Vec2 pos, InputSink& sink);
    int touchSlot(int64_t id) const;
    void updateTilt(InputSink& sink);

    Slot slots_[2];
    bool back_ = false;
    bool up_ = false, down_ = false, left_ = false, right_ = false, shift_ = false;
    Vec2 stick_{0, 0};  // -1..1 on each axis
    Vec2 tilt_ = kRestTilt;
    int logicalW_ = 1024, logicalH_ = 768;
};

}  // namespace rt
