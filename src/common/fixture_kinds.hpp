#pragma once
// Small development kinds for fixture rooms (rooms/dev), the benchmark and trying the runtime:
// loose boxes and balls, fixed walls, and a finger that pushes what stands near it while held.
#include "platform/runtime/game.hpp"

namespace game {

struct DevBox : rt::Instance {};
struct DevBall : rt::Instance {};
struct DevWall : rt::Instance {};

// While the finger is held, pushes the ten nearest loose pieces within 110 px away from it.
struct DevFinger : rt::Instance {
    double strength = 10;
    void onStep() override;
    void onDraw() override {}
};

void registerFixtureKinds(rt::Registry& r);

}  // namespace game
