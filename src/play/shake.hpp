#pragma once
// The shake request: an element raises `shaked` and calls screenShake with a range; the view
// jumps once, and the shake keeper puts it back on the first frame without a pending request.
#include "platform/runtime/game.hpp"

namespace game {

// Serves a pending request (`shaked` is 1): view 0 moves by a whole random offset drawn from
// low..high on each axis, from where it stands, and the request is cleared. Without a pending
// request nothing happens.
void screenShake(double low, double high);

// Raises the request and serves it at once with this range: what every shaking element does.
void requestShake(double low, double high);

// `screen_shake_keeper`: puts view 0 back at (0, 0) in every frame without a pending request.
struct ScreenShakeKeeper : rt::Instance {
    void onCreate() override;
    void onStep() override;
    void onDraw() override {}
};

void registerShake(rt::Registry& r);

}  // namespace game
