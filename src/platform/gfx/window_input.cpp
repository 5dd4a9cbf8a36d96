/*
 * Translates SDL events into finger, tilt, back-key and quit calls on an InputSink. Mouse buttons
 * and touches share two finger slots, whose held state changes only in press and lift, so each
 * reported press is followed by at most one release. Arrow keys and the left stick are kept as
 * state, from which updateTilt works out one target and reports it when it differs from the last.
 * A fullscreen toggle is returned to the caller, since this code has no window to change.
 */
#include "platform/gfx/window_input.hpp"

#include <SDL2/SDL.h>

#include <cmath>

#include "platform/gfx/letterbox.hpp"

namespace rt {

namespace {
// A resting stick is never quite at zero; below this it reads as centred, so gravity does not drift.
constexpr double kStickDeadZone = 0.08;
}  // namespace

void WindowInput::press(int slot, bool touch, int64_t id, Vec2 pos, InputSink& sink) {
    Slot& s = slots_[slot];
    // Whoever holds the slot keeps it: a second press neither moves the finger nor reports it down
    // twice.
    if (s.down) return;
    s = {true, touch, id, pos};
    sink.fingerDown(slot, pos);
}

void WindowInput::move(int slot, Vec2 pos, InputSink& sink) {
    Slot& s = slots_[slot];
    if (!s.down) return;
    s.pos = pos;
    sink.fingerMove(slot, pos);
}

void WindowInput::lift(int slot, Vec2 pos, InputSink& sink) {
    Slot& s = slots_[slot];
    // After releaseAll has lifted a finger, the real button or touch release still arrives and
    // ends here without a second fingerUp.
    if (!s.down) return;
    s.down = false;
    s.pos = pos;
    sink.fingerUp(slot, pos);
}

int WindowInput::touchSlot(int64_t id) const {
    // All three tests matter: a lifted slot keeps its old id, and a mouse slot stores id 0, which
    // could equal a touch's id.
    for (int i = 0; i < 2; ++i)
        if (slots_[i].down && slots_[i].touch && slots_[i].fingerId == id) return i;
    return -1;
}

void WindowInput::updateTilt(InputSink& sink) {
    // The target is rebuilt from the rest tilt each time, so nothing adds up over repeated events
    // and opposite arrows cancel. Up alone gives x = 0.33 - 0.33 = 0; Shift with Right gives y =
    // 1.0.
    double step = shift_ ? kShiftArrowStep : kArrowStep;
    // Tilt is in phone axes: x pulls down the screen, y to the right.
    Vec2 t = kRestTilt;
    if (up_) t.x -= step;
    if (down_) t.x += step;
    if (left_) t.y -= step;
    if (right_) t.y += step;
    // The axes cross over because tilt x runs down the screen, as the stick's y does. Arrows and
    // stick add without a limit here: Down with the stick fully down gives 0.33 + 0.33 + 0.66 =
    // 1.32.
    t.x += stick_.y * kStickRange;
    t.y += stick_.x * kStickRange;
    // Key repeats and movement inside the dead zone end here, so the sink hears only changes.
    if (t == tilt_) return;
    tilt_ = t;
    sink.tiltTarget(t);
}

WindowInput::Action WindowInput::handle(const SDL_Event& e, int winW, int winH, InputSink& sink) {
    auto logical = [&](double x, double y) {
        return windowToLogical({x, y}, winW, winH, logicalW_, logicalH_);
    };
    switch (e.type) {
        case SDL_QUIT:
            sink.quitRequested();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll(sink);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // a touch counts once, as a touch
            int slot = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : -1;
            if (slot < 0 || slots_[slot].touch) break;
            Vec2 p = logical(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                press(slot, false, 0, p, sink);
            else
                lift(slot, p, sink);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // The mouse moves the touch point only while a button holds it.
            Vec2 p = logical(e.motion.x, e.motion.y);
            for (int i = 0; i < 2; ++i)
                if (slots_[i].down && !slots_[i].touch) move(i, p, sink);
            break;
        }
        case SDL_FINGERDOWN: {
            // The first free slot is taken. With both in use a further touch gets none, and its
            // later motion and release find no slot either.
            int slot = !slots_[0].down ? 0 : !slots_[1].down ? 1 : -1;
            if (slot >= 0)
                press(slot, true, e.tfinger.fingerId, logical(e.tfinger.x * winW, e.tfinger.y * winH), sink);
            break;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int slot = touchSlot(e.tfinger.fingerId);
            if (slot < 0) break;
            Vec2 p = logical(e.tfinger.x * winW, e.tfinger.y * winH);
            if (e.type == SDL_FINGERUP)
                lift(slot, p, sink);
            else
                move(slot, p, sink);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            SDL_Keycode k = e.key.keysym.sym;
            // Taken from the modifiers of every key event, so pressing or releasing Shift itself
            // changes the step of an arrow already held.
            shift_ = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            if (down && !e.key.repeat &&
                (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0)))
                return Action::ToggleFullscreen;
            if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
                // Two keys share back_, so only a change is reported. The repeat test covers a key
                // still held after releaseAll: back_ is false by then, and a repeat would
                // otherwise count as a new press.
                if (down != back_ && !(down && e.key.repeat)) {
                    back_ = down;
                    sink.backKey(down);
                }
                break;
            }
            if (k == SDLK_UP) up_ = down;
            if (k == SDLK_DOWN) down_ = down;
            if (k == SDLK_LEFT) left_ = down;
            if (k == SDLK_RIGHT) right_ = down;
            updateTilt(sink);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // The raw range is -32768 to 32767, so the lowest value comes out just under -1 and
            // needs the clamp below. Values up to 2621 fall in the dead zone; 2622 passes
            // unscaled, as about 0.08.
            double v = e.caxis.value / 32767.0;
            if (std::fabs(v) < kStickDeadZone) v = 0;
            v = std::fmax(-1.0, std::fmin(1.0, v));
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                stick_.x = v;
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                stick_.y = v;
            else
                break;
            updateTilt(sink);
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            // An unplugged stick sends no more motion, so its last deflection would otherwise tilt
            // the game for good.
            stick_ = {0, 0};
            updateTilt(sink);
            break;
        default:
            break;
    }
    return Action::None;
}

void WindowInput::releaseAll(InputSink& sink) {
    for (int i = 0; i < 2; ++i) lift(i, slots_[i].pos, sink);
    if (back_) {
        back_ = false;
        sink.backKey(false);
    }
    // The stick is not cleared, so its share of the tilt stays in the new target.
    up_ = down_ = left_ = right_ = shift_ = false;
    updateTilt(sink);
}

}  // namespace rt
