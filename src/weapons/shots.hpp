#pragma once
// The cannon's shots: the escorts that fly with a ball, a bomb or a burning fireball and do what the
// shot does on impact; the flame gun with its flame shots and the freeze gun with its freeze shots.
// What each escort and the flame shot do on touching a partner is one table of rows each.
#include <array>
#include <span>

#include "platform/runtime/game.hpp"

namespace game {

inline constexpr int kEscortLife = 100;
inline constexpr int kFlameEscortFireEvery = 16;
inline constexpr double kGunShotStrength = 6000;
inline constexpr double kGunShotDy = 10;  // shots leave this far below the gun's centre
inline constexpr double kGunScale = 0.3;
inline constexpr int kFlameShotLife = 50;  // then it stops, and goes 15 frames later
inline constexpr int kFlameShotLinger = 15;
inline constexpr int kFlameShotBurnOut = 10;  // after it lit something or met a fixed wall
inline constexpr int kFreezeReload = 50;
inline constexpr int kFreezeShotAgeing = 15;  // frames before its age starts counting
inline constexpr double kFreezeShotLife = 145;

// What an escort does on touching a partner.
enum class EscortHit {
    Ends,    // `snd_cannon_hit` and grey smoke of size 2 (sounded by its step), its trail stops, it goes
    Dims,    // its trail stops and grey smoke of size 2; it flies on
    Shakes,  // `snd_cannon_hit`, a shake of 10 frames, dark grey smoke of size 2; it flies on
    Bursts,  // an impact explosion where it is, its trail stops, grey smoke of size 2, and it goes
};

struct EscortRow {
    rt::KindName kind;
    rt::KindName shot;  // it flies with the nearest of these
    bool flames;        // the flame escort: a flame trail and a fire cell every 16th frame
};

struct EscortHitRow {
    rt::KindName escort;
    rt::KindName partner;
    EscortHit hit;
};

// `pocisk`, `pocisk_2`, `pocisk_flame`: no body; they meet what their shot flies into by their boxes.
struct Escort : rt::Instance {
    explicit Escort(const EscortRow* r) : row(r) {}
    const EscortRow* row;
    double age = 0;
    double shake = 0, shakeCounter = 0;

    void onCreate() override;
    void onStep() override;    // follows its shot, trails, shakes
    void onTimer0() override;  // gone after 100 frames
    void onRoomEnd() override;
    void hit(EscortHit how);
    bool meetsEndingPartner() const;
    void remove();
};

std::span<const EscortRow> escortRows();
std::span<const EscortHitRow> escortHitRows();

// What a flame shot does on touching a partner; the first partner row that the other is of wins.
enum class FlameHit {
    LightsRandom,  // a random-board fire cell, with `snd_flame_hit`
    LightsLoud,    // a fire cell, with `snd_flame_hit`
    LightsQuiet,   // a fire cell, no sound
    Smoulders,     // any other fixed wall: it stops and burns there, on every frame of contact
    Flares,        // a small red explosion on every frame of contact; it flies on
};

struct FlameHitRow {
    rt::KindName partner;
    FlameHit hit;
};

std::span<const FlameHitRow> flameHitRows();

// `flame`: the flame gun mounted on the cannon; fires a flame shot every frame the finger stays on
// the cannon.
struct FlameGun : rt::Instance {
    void onCreate() override;
    void onStep() override;
    void onRoomEnd() override;
};

// `flame_thrower`: the flame shot.
struct FlameShot : rt::Instance {
    double stop = 0;
    void onCreate() override;
    void onStep() override;
    void onTimer0() override;  // its life is over: it stops
    void onTimer1() override;  // gone
    void onRoomEnd() override;
    void hit(rt::Instance& other, const FlameHitRow& row);
    void burnOut();
};

// `freeze`: the freeze gun; a new press on the cannon fires a freeze shot, one each 50 frames.
struct FreezeGun : rt::Instance {
    double ready = 1;
    double reload = 0;
    bool reloading = false;
    void onCreate() override;
    void onStep() override;
    void onRoomEnd() override;
};

// `frozer`: the freeze shot; also the ammunition that mounts the freeze gun.
struct FreezeShot : rt::Instance {
    double age = 0;
    bool ageing = false;
    void onCreate() override;
    void onStep() override;
    void onTimer0() override;  // its age starts counting
    void onRoomEnd() override;
};

// Places a gun at the first cannon: right of and above its centre, with its rotation. False when no
// cannon stands.
bool standOnCannon(rt::Instance& gun);
// Whether the finger's marker lies on the cannon, measured with the gun's outline at its centre.
bool fingerOnCannon(const rt::Instance& gun);

void registerShots(rt::Registry& r);

}  // namespace game
