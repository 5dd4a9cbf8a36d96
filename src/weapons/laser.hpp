#pragma once
// The laser: a laser cannon that, released by a tap while a crystal stands, charges and fires a
// beam; the beam flies at the first crystal and destroys walls, bricks and bodies on its way, by one
// table of what it meets; the crystal it reaches stops and shatters a second later.
#include <span>

#include "platform/runtime/game.hpp"

namespace game {

inline constexpr double kBeamPull = 1000;  // a frame, toward the first crystal
inline constexpr double kBeamShake = 15;
inline constexpr double kBeamLastsAfterCrystal = 260;  // frames after its last crystal contact
inline constexpr int kCrystalShatter = 60;
inline constexpr double kChargeSpeed = 0.1;
inline constexpr double kCrystalScale = 1.3;
inline constexpr double kCrystalSpin = 0.5;

// What the beam does on touching a partner.
enum class BeamHit {
    Destroys,  // `snd_laser_destroy`; the nearest instance of the row's victim kind goes; it flies on
    Stops,     // `snd_laser_stop`, a dark grey explosion at the beam, and the beam is gone
    Smokes,    // purple smoke at the beam (the piece removes itself); it flies on
    Counts,    // a crystal: its countdown starts anew; it flies on
};

struct BeamHitRow {
    rt::KindName partner;
    BeamHit hit;
    rt::KindName victim;  // Destroys: the kind whose nearest instance goes
};

std::span<const BeamHitRow> beamHitRows();

// `laser_controller`: sets its own `laser` to 0 at its creation; nothing reads it.
struct LaserController : rt::Instance {
    double laser = 0;
    void onCreate() override { laser = 0; }
};

// `laser_cannon`: idle, charging (its picture at 0.1), fires at the charge's end.
struct LaserCannon : rt::Instance {
    void onCreate() override;
    void onRelease() override;
    void onTimer0() override;  // the charge starts, a frame after the release
    void onAnimationEnd() override;
    void onStep() override;
};

// `laser_beam`: drawn toward the first crystal while one stands; it hangs, its physics off, while
// none does, and flies again as soon as one stands.
struct LaserBeam : rt::Instance {
    double shake = 0, shakeCounter = 0;
    double age = 0;
    bool counting = false;  // from its first crystal contact

    void onCreate() override;
    void onStep() override;
    void onRoomEnd() override;
    void hit(const BeamHitRow& row);
    void remove();
};

// `laser_target`: the crystal; stops at the beam's touch and shatters 60 frames after the last one.
struct Crystal : rt::Instance {
    void onCreate() override;
    void onTimer0() override;
    void beam(rt::Instance& beam);
    void portal(rt::Instance& entry);
};

void registerLaser(rt::Registry& r);

}  // namespace game
