#include "play/shake.hpp"

#include <cmath>

#include "common/globals.hpp"
#include "common/kinds.hpp"

namespace game {

void screenShake(double low, double high) {
    if (G().shaked != 1) return;
    rt::Rng& rng = rt::rng();
    double dy = std::round(rng.randomRange(low, high));
    double dx = std::round(rng.randomRange(low, high));
    rt::world().view0().pos += rt::Vec2{dx, dy};
    G().shaked = 0;
}

void requestShake(double low, double high) {
    G().shaked = 1;
    screenShake(low, high);
}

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
