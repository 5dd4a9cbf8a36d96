/*
 * Creation clears `shaked`, and each step that finds it 0 moves view 0 back to the origin.
 */
#include "play/shake.hpp"

#include "common/globals.hpp"
#include "common/kinds.hpp"

namespace game {

void ScreenShakeKeeper::onCreate() {
    G().shaked = 0;
}

void ScreenShakeKeeper::onStep() {
    if (G().shaked == 0) rt::world().view0().pos = {0, 0};
}

void registerShake(rt::Registry& r) {
    r.kind<ScreenShakeKeeper>(kind::screen_shake_keeper);
}

}  // namespace game
