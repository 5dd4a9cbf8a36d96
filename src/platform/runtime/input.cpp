/*
 * Turns device events, which may come at any moment, into a state that holds still for a whole
 * frame. The finger and key calls only queue edges, and beginFrame takes them out and sets the
 * pressed, released and down flags. Each finger therefore has two states: devDown follows the
 * device at once, while down follows the edges delivered so far. Screen points are mapped into the
 * room at the same step.
 */
#include "platform/runtime/input.hpp"

#include <cmath>

namespace rt {

void Input::fingerDown(int finger, Vec2 screen) {
    if (finger < 0 || finger > 1) return;
    Finger& f = f_[finger];
    // A repeated down without an up between them is ignored, so edges in the queue alternate.
    if (f.devDown) return;
    f.devDown = true;
    f.queue.push_back({Edge::Down, screen});
}

void Input::fingerMove(int finger, Vec2 screen) {
    if (finger < 0 || finger > 1) return;
    Finger& f = f_[finger];
    // Moves only matter while pressed; with edges still queued, the move waits behind them.
    if (!f.queue.empty()) {
        // A press not yet delivered takes the newest point. If the last queued edge is a release,
        // the move is dropped.
        if (f.queue.back().edge == Edge::Down) f.queue.back().screen = screen;
        return;
    }
    if (f.down) f.screen = screen;
}

void Input::fingerUp(int finger, Vec2 screen) {
    if (finger < 0 || finger > 1) return;
    Finger& f = f_[finger];
    if (!f.devDown) return;
    f.devDown = false;
    f.queue.push_back({Edge::Up, screen});
}

void Input::backKey(bool down) {
    // Compares with the newest known state, queued or delivered, so key repeat adds nothing.
    if (down == (back_.queue.empty() ? back_.down : back_.queue.back())) return;
    back_.queue.push_back(down);
}

// Tilt, the quit request and the time of the last press are kept. A finger still on the glass
// counts as up from here on: its moves and its lift are ignored until it goes down again.
void Input::clear() {
    for (auto& f : f_) f = Finger{};
    back_ = Key{};
    doubleTap_ = false;
}

// Scales from the port to the view, then adds the view's position. With a port 1024 wide, a view
// 2048 wide and the view at x 100, screen x 512 becomes 512 * 2048 / 1024 + 100 = 1124. An empty
// port returns the point unchanged, which avoids dividing by 0.
Vec2 Input::screenToRoom(Vec2 s, Vec2 viewPos, Vec2 viewSize, Box port) {
    double pw = port.r - port.l, ph = port.b - port.t;
    if (pw == 0 || ph == 0) return s;
    return {(s.x - port.l) * viewSize.x / pw + viewPos.x, (s.y - port.t) * viewSize.y / ph + viewPos.y};
}

Vec2 Input::roomToScreen(Vec2 r, Vec2 viewPos, Vec2 viewSize, Box port) {
    double pw = port.r - port.l, ph = port.b - port.t;
    if (viewSize.x == 0 || viewSize.y == 0) return r;
    return {(r.x - viewPos.x) * pw / viewSize.x + port.l, (r.y - viewPos.y) * ph / viewSize.y + port.t};
}

void Input::beginFrame(int frame, Vec2 viewPos, Vec2 viewSize, Box port) {
    doubleTap_ = false;
    for (int i = 0; i < 2; ++i) {
        Finger& f = f_[i];
        f.pressed = f.released = false;
        // One press edge and one release edge a frame; a release in the press's frame waits.
        if (!f.queue.empty() && f.queue.front().edge == Edge::Down && !f.down) {
            f.down = f.pressed = true;
            f.screen = f.queue.front().screen;
            f.queue.pop_front();
        } else if (!f.queue.empty() && f.queue.front().edge == Edge::Up && f.down) {
            f.down = false;
            f.released = true;
            f.screen = f.queue.front().screen;
            f.queue.pop_front();
        } else {
            while (!f.queue.empty() && (f.queue.front().edge == Edge::Down) == f.down) f.queue.pop_front();
        }
        // Mapped again in every frame, because a moving view changes the room point under a still
        // finger.
        f.room = screenToRoom(f.screen, viewPos, viewSize, port);
    }
    if (f_[0].pressed) {
        Vec2 d = f_[0].screen - lastPressPos_;
        // With a limit of 18, presses at frames 100 and 118 pair up, but 100 and 119 do not. The
        // distance is measured on the screen, so the view's size and scrolling do not matter.
        if (frame - lastPressFrame_ <= kDoubleTapFrames && std::hypot(d.x, d.y) <= kDoubleTapDistance) {
            doubleTap_ = true;
            lastPressFrame_ = -1000;  // a third press starts a new pair
        } else {
            lastPressFrame_ = frame;
        }
        lastPressPos_ = f_[0].screen;
    }
    back_.pressed = back_.released = false;
    if (!back_.queue.empty()) {
        bool down = back_.queue.front();
        back_.queue.pop_front();
        if (down && !back_.down)
            back_.down = back_.pressed = true;
        else if (!down && back_.down) {
            back_.down = false;
            back_.released = true;
        }
    }
    // The tilt follows its target smoothly, as a real device would.
    tilt_.x += (tiltTarget_.x - tilt_.x) * 0.1;
    tilt_.y += (tiltTarget_.y - tilt_.y) * 0.1;
    // Each step covers a tenth of what is left (from 0 to 1: 0.1, 0.19, 0.271), so the last tiny
    // gap is closed by setting the target itself.
    if (std::fabs(tilt_.x - tiltTarget_.x) < 1e-4) tilt_.x = tiltTarget_.x;
    if (std::fabs(tilt_.y - tiltTarget_.y) < 1e-4) tilt_.y = tiltTarget_.y;
}

}  // namespace rt
