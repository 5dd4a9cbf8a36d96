#pragma once
// The interface the device layer reports through. It lives beside the window, below the runtime:
// the window and its event translation know only this, and the runtime's input state implements it.
#include "platform/util/vec2.hpp"

namespace rt {

// What the device layer (window events, a script) reports to the input state, in logical screen
// coordinates of the 1024 x 768 screen. Finger 0 is the left mouse button or the first touch,
// finger 1 the right button or the second touch.
class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void fingerDown(int finger, Vec2 screen) = 0;
    virtual void fingerMove(int finger, Vec2 screen) = 0;
    virtual void fingerUp(int finger, Vec2 screen) = 0;
    virtual void backKey(bool down) = 0;
    // The tilt target on two axes, in g (phone axes); the arrows and a gamepad move it.
    virtual void tiltTarget(Vec2 g) = 0;
    virtual void quitRequested() = 0;
};

}  // namespace rt
