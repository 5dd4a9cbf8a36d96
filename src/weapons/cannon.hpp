#pragma once
// The cannon: a placed machine that the player loads by bringing ammunition to its sight, turns with
// two held aim buttons and fires by tapping the sight. A circle becomes a cannon ball, a plain bomb a
// bomb shot; a burning fireball or a freeze shot mounts a flame gun or a freeze gun on it for good,
// fired by a finger on the cannon itself. The four loads are one table of rows, tried in order.
#include <array>

#include "platform/physics/physics.hpp"
#include "platform/runtime/game.hpp"

namespace game {

inline constexpr double kSightDx = 150;          // the sight stands this far right of the cannon's centre
inline constexpr double kSightJointDx = 70;      // where the sight and the guns are pinned to the cannon
inline constexpr double kGunDy = -20;            // the guns stand this much above the sight
inline constexpr double kAimStep = 2;            // degrees a frame
inline constexpr double kShotStrength = 600000;  // ball and bomb shots: the 20 px a frame top speed
inline constexpr int kReloadFrames = 60;         // a joint stays set this long after its shot
inline constexpr double kCannonShake = 75;

struct Cannon;

// How a load reaches the cannon.
enum class LoadKind {
    Ball,   // a circle, held at the cannon's centre until it is fired
    Bomb,   // a plain bomb, held the same way; every plain bomb is untappable meanwhile
    Flame,  // a burning fireball: the flame gun, for good
    Freeze  // a freeze shot: the freeze gun, for good
};

struct LoadRow {
    LoadKind load;
    rt::KindName ammunition;  // the kind brought to the sight
    double Cannon::*flag;     // set while it is loaded (the guns: for good)
    int frame;                // the cannon's picture frame with it
    rt::KindName gun;         // the gun it mounts; none for the held shots
};

// `armata`: the cannon body and its load state. A level holds one: the sight and the guns act on
// the first cannon, the aim buttons turn every cannon.
struct Cannon : rt::Instance {
    double gotowa = 0;  // something is loaded or a gun is mounted
    double kula_shot = 0, bomba_shot = 0, fireball_shot = 0, freeze_shot = 0;
    // The joints holding a loaded circle or bomb; each stays set until 60 frames after its shot.
    rt::JointH ballJoint, bombJoint;
    rt::InstanceRef ball, bomb;  // what is loaded
    double shake = 0, shakeCounter = 0;

    void onCreate() override;
    void onStep() override;    // a lost load, loading, the shake
    void onTimer0() override;  // the ball joint clears
    void onTimer1() override;  // the bomb joint clears

    bool anyLoad() const {
        return kula_shot == 1 || bomba_shot == 1 || fireball_shot == 1 || freeze_shot == 1;
    }
    // Loads the row's ammunition when it may and the nearest one lies at the sight; whether it did.
    bool tryLoad(const LoadRow& row);
    // Fires the loaded ball, else the loaded bomb, from the sight; whether a shot left.
    bool fire(rt::Instance& sight);
    void turn(double degCw);

private:
    bool mayLoad(const LoadRow& row) const;
    void hold(const LoadRow& row, rt::Instance& ammo);
    void mount(const LoadRow& row, rt::Instance& ammo);
    void shoot(rt::Instance& sight, rt::Instance& shot, rt::KindName escort);
    void dropLostLoads();
};

// The loads, in the order the cannon tries them each frame.
const std::array<LoadRow, 4>& loadRows();

// `kierunek_armaty1` (counterclockwise), `kierunek_armaty2` (clockwise): held under the finger, they
// turn every cannon while their `can_move` is 1.
struct AimButton : rt::Instance {
    explicit AimButton(double turnCw) : turnCw(turnCw) {}
    double turnCw;
    double can_move = 1;
    void onCreate() override;
    void onStep() override;
};

// `celownik`: the sight, the fire button of ball and bomb shots.
struct Sight : rt::Instance {
    void onCreate() override;
    void onStep() override;  // stands right of the cannon with its rotation
    void onPress() override;
    void onRoomEnd() override;
};

// `armata_stolik`: the stand, no behaviour.
struct CannonStand : rt::Instance {};

// The first cannon, or nullptr.
Cannon* firstCannon();
// Sets `can_move` of both aim buttons.
void setAimButtons(double canMove);

void registerCannon(rt::Registry& r);

}  // namespace game
