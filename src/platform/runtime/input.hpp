#pragma once
// The input state of one frame: finger 0 and 1, the back key and the tilt, fed by the window's
// event pump or by a script. Edges are kept to at most one press and one release per finger per
// frame; extra edges wait for later frames, so a quick tap is never lost.
#include <deque>

#include "platform/gfx/input_sink.hpp"
#include "platform/util/vec2.hpp"

namespace rt {

class Input : public InputSink {
public:
    // InputSink: device events in logical screen coordinates.
    void fingerDown(int finger, Vec2 screen) override;
    void fingerMove(int finger, Vec2 screen) override;
    void fingerUp(int finger, Vec2 screen) override;
    void backKey(bool down) override;
    void tiltTarget(Vec2 g) override { tiltTarget_ = g; }
    void quitRequested() override { quit_ = true; }

    // Phase 0: take the queued edges for this frame and map the points into the room.
    void beginFrame(int frame, Vec2 viewPos, Vec2 viewSize, Box port);
    // Drops every edge and held state (a script takes over, a room restarts input, focus lost).
    void clear();

    bool pressed() const { return f_[0].pressed; }
    bool released() const { return f_[0].released; }
    bool held() const { return f_[0].down; }
    Vec2 touch() const { return f_[0].room; }  // room coordinates, kept after the lift
    Vec2 touchScreen() const { return f_[0].screen; }
    Vec2 touch1() const { return f_[1].room; }
    bool held1() const { return f_[1].down; }
    bool backPressed() const { return back_.pressed; }
    bool backHeld() const { return back_.down; }
    bool backReleased() const { return back_.released; }
    bool doubleTapped() const { return doubleTap_; }
    Vec2 tilt() const { return tilt_; }
    void setTilt(Vec2 t) { tilt_ = tiltTarget_ = t; }
    bool quitAsked() const { return quit_; }

    // Room <-> logical screen through view 0.
    static Vec2 screenToRoom(Vec2 s, Vec2 viewPos, Vec2 viewSize, Box port);
    static Vec2 roomToScreen(Vec2 r, Vec2 viewPos, Vec2 viewSize, Box port);

    static constexpr int kDoubleTapFrames = 18;
    static constexpr double kDoubleTapDistance = 32;
    static constexpr Vec2 kTiltRest{0.33, 0};

private:
    enum class Edge { Down, Up };
    struct Queued {
        Edge edge;
        Vec2 screen;
    };
    struct Finger {
        bool down = false, pressed = false, released = false;
        // Before the first touch the point stands at the screen's centre, so whatever follows the
        // finger waits in the middle instead of piling up in a corner.
        Vec2 screen{512, 384}, room{512, 384};
        std::deque<Queued> queue;
        bool devDown = false;  // the device's own state, ahead of the delivered edges
    };
    struct Key {
        bool down = false, pressed = false, released = false;
        std::deque<bool> queue;
    };
    Finger f_[2];
    Key back_;
    Vec2 tilt_ = kTiltRest, tiltTarget_ = kTiltRest;
    bool doubleTap_ = false;
    int lastPressFrame_ = -1000;
    Vec2 lastPressPos_;
    bool quit_ = false;
};

}  // namespace rt
