#include "play/shake.hpp"

#include "common/globals.hpp"

namespace game {

void ScreenShakeKeeper::onCreate() {
    G().shaked = 0;
}

void ScreenShakeKeeper::onStep() {
    if (G().shaked == 0) rt::world().view0().pos = {0, 0};
}

}  // namespace game
