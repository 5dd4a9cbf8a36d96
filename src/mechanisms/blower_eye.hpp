#pragma once
// The blower, which pushes the movable bodies around it away, and the eye, which hides the movable
// bodies near it and opens while one is near. Neither needs to be touched.
#include "platform/runtime/game.hpp"

namespace game {

inline constexpr int kBlowerBodies = 13;  // the nearest bodies the blower considers
inline constexpr double kBlowerReach = 180;
inline constexpr double kBlowerImpulse = 12;
inline constexpr double kEyeReach = 100;

// `wiatrak`: every frame pushes the bodies among the 13 nearest to the first blower that are within
// reach, from that blower's position; the big bomb's blast removes it.
struct Blower : rt::Instance {
    void onCreate() override;
    void onStep() override;
};

// `eye`: bodies within reach of any eye vanish from sight; the eye animates and sparkles while one
// is near, sounds when the first comes and the last goes, and leaves with the level's end.
struct Eye : rt::Instance {
    int sounded = 0;

    void onCreate() override;
    void onStep() override;
    void onRoomEnd() override;
};

void registerBlowerEye(rt::Registry& r);

}  // namespace game
