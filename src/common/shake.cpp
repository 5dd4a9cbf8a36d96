/*
 * Jolts view 0 by rounded random offsets and clears the request; jolts add to the view's current
 * position, since nothing here moves it back.
 */
#include <cmath>

#include "common/globals.hpp"
#include "common/services.hpp"

namespace game {

void screenShake(double low, double high) {
    if (G().shaked != 1) return;
    rt::Rng& rng = rt::rng(rt::RngStream::effects);
    double dy = std::round(rng.randomRange(low, high));
    double dx = std::round(rng.randomRange(low, high));
    rt::world().view0().pos += rt::Vec2{dx, dy};
    G().shaked = 0;
}

void requestShake(double low, double high) {
    G().shaked = 1;
    screenShake(low, high);
}

}  // namespace game
