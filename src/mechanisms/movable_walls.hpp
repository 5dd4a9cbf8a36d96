#pragma once
// Walls that move while a level is played: the moving wall shuttling between its turn markers, the
// remote walls the finger pushes and pulls and the mirror wall running opposite to them, the rail
// walls braked on a slide, and the double wall, two walls 150 px apart sliding sideways together.
#include <cmath>
#include <string>

#include "platform/runtime/game.hpp"

namespace game {

inline constexpr int kMovingWallLooks = 4;
inline constexpr int kMirrorWallLooks = 6;
inline constexpr int kRailWallLooks = 2;
inline constexpr int kDoubleWallLinks = 26;
inline constexpr double kDoubleWallGap = 150;  // the lower wall stands this far under the upper
inline constexpr int kDoubleWallSecondSlide = 60;

// `moving_wall`: shuttles sideways at its drawn speed; the turn markers and any bump turn it.
struct MovingWall : rt::Instance {
    double speed = 0;  // px per frame
    std::string direction = "left";
    double runY = NAN;  // the height it runs at: where it stood on its first frame
    void onCreate() override;
    void onStep() override;
    void bump(rt::Instance& other);
};

// `move_bloker_left`, `move_bloker_right`: the ends of a moving wall's run; markers only.
struct MoveBlocker : rt::Instance {};

// `remote_parent`, and its members `remote_1`, `remote_2`: walls the finger moves whatever mascot
// lock is set. Each member calls the finger power for the whole family, so with two in a room each
// wall the finger reaches gets the impulse twice.
struct RemoteParent : rt::Instance {
    void onCreate() override;
    void onStep() override;
    void collideOnly(rt::Instance&) {}
};

// `remote_1_wall`: runs sideways against `remote_2` and up and down against `remote_1`, and bounces
// back from fixed walls and other mirror walls. A remote wall the room lacks reads as standing still.
struct MirrorWall : rt::Instance {
    void onCreate() override;
    void onStep() override;
    void collideOnly(rt::Instance&) {}
};

// `map_rail_x`, `map_rail_y`: slide along one axis against the nearest `rail`, braked by a motor.
struct RailWall : rt::Instance {
    explicit RailWall(bool vertical) : vertical(vertical) {}
    bool vertical;
    rt::JointH slide;
    void onCreate() override;
    void collideOnly(rt::Instance&) {}
};

// `rail`: the fixed body rail walls and double walls slide against.
struct Rail : rt::Instance {};

// `double_wall_1`: builds the pair and its line of links, and slides on the room's first `rail`.
// Without a rail it makes no slide and stays where it stands.
struct DoubleWallUpper : rt::Instance {
    rt::InstanceRef lower;
    rt::JointH slide;
    void onCreate() override;
    void onTimer0() override;  // the lower wall's slide
    void collideOnly(rt::Instance&) {}
};

// `double_wall_2`: held 150 px under the nearest upper wall.
struct DoubleWallLower : rt::Instance {
    rt::JointH slide;
    void onCreate() override;
    void onStep() override;
    void collideOnly(rt::Instance&) {}
};

// `double_wall_line`: one link of the line between the two walls, drawn as it hangs.
struct DoubleWallLine : rt::Instance {
    void onCreate() override;
};

void registerMovableWalls(rt::Registry& r);

}  // namespace game
