#pragma once
// The gravity chamber's centrepiece: a small box of the gravitron's four wall pieces with the tilt
// object inside, which turns the device's tilt into the world's gravity every frame.
#include "platform/runtime/game.hpp"

namespace game {

// `gravity_chamber_icon`: makes its box and the tilt object.
struct GravityChamberIcon : rt::Instance {
    void onCreate() override;
};

// `gravity_chamber_back`: gravity = (30 x tilt.y, 30 x tilt.x), set anew every frame.
struct GravityChamberBack : rt::Instance {
    double factor = 30;
    double counter = 0;  // frames toward the next puff of particles
    void onCreate() override;
    void onStep() override;
    void onRoomEnd() override;
};

inline constexpr int kGravityPuffEvery = 5;

void registerGravityChamber(rt::Registry& r);

}  // namespace game
