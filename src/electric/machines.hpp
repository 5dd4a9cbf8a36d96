#pragma once
// Three machines the player switches on and off with a tap. The electron paralyses the snake heads
// and red bugs that come within 30 px while it is on, and walks after the finger while it is off.
// The magnetron pulls loose bricks and frozen shapes to itself and is drawn toward them; it walks
// after the finger in both states. The gravitron is a small box of four walls with a switch in the
// middle: while the switch is on, the world's gravity follows the device's tilt. The room's own
// gravity comes back with the next room, since every room starts a fresh world.
#include <array>
#include <vector>

#include "electric/electric_kit.hpp"

namespace game {

inline constexpr double kElectronReach = 30;
inline constexpr double kMagnetronReach = 150;     // px: bricks that draw it
inline constexpr double kMagnetronSelfPull = 140;  // the impulse it gets toward each
inline constexpr double kWalkReach = 80;           // the finger this far off in a direction draws it
inline constexpr double kWalkStep = 1.5;
inline constexpr double kGravityFactor = 30;

// What the electron and the magnetron share: on or off by a tap, walking after the finger.
struct TapMachine : rt::Instance {
    double alive = 0;
    void onCreate() override;
    void onRelease() override;
    void onRoomEnd() override;
    void collideOnly(rt::Instance&) {}

protected:
    void walk();      // one frame of finger walking, while the lock is "none"
    void dimAtEnd();  // alpha 0.2 once the score board stands
};

// `elektron`.
struct Electron : TapMachine {
    std::vector<electric::Bolt> bolts;  // the paralysed this frame, for the draw handler
    void onStep() override;
    void onDraw() override;
};

// `magnetron`.
struct Magnetron : TapMachine {
    double counter = 0;  // frames on, for its glow
    void onStep() override;
};

// `gravitron`: builds its walls and its switch.
struct Gravitron : rt::Instance {
    void onCreate() override;
    void onStep() override;
};

// `graviton_back`: the switch; gravity follows the tilt while it is on.
struct GravitonSwitch : rt::Instance {
    double on = 0;
    double counter = 0;
    void onCreate() override;
    void onStep() override;
    void onRelease() override;
    void onRoomEnd() override;
};

// `gravitron_wall`: a wall piece of the box.
struct GravitronWall : rt::Instance {
    void collideOnly(rt::Instance&) {}
};

void registerMachines(rt::Registry& r);

}  // namespace game
