#pragma once
// The soaks' random player: taps, holds that drag, the back key now and then, and a tilted device,
// all drawn from one seed.
#include "platform/runtime/script.hpp"
#include "platform/util/rng.hpp"

namespace soak {

// A random player: taps, holds that drag, the back key now and then, and a tilted device.
inline rt::Script randomPlayer(uint64_t seed, int frames) {
    rt::Rng r(seed);
    rt::Script s;
    int f = 2;
    while (f < frames) {
        rt::Vec2 p{r.randomRange(0, 1024), r.randomRange(0, 768)};
        switch (r.irandom(0, 9)) {
            case 0:
                s.back(f);
                f += 4;
                break;
            case 1:
                s.tilt(f, {r.randomRange(-1, 1), r.randomRange(-1, 1)});
                f += 1;
                break;
            case 2:
            case 3:
            case 4: {
                int len = r.irandom(5, 90);
                s.hold(f, p, f + len, rt::Vec2{r.randomRange(0, 1024), r.randomRange(0, 768)});
                s.release(f + len + 1, p);
                f += len + 3;
                break;
            }
            default:
                s.tap(f, p);
                f += r.irandom(3, 25);
                break;
        }
    }
    return s;
}

}  // namespace soak
