/*
 * Takes the laser from a release on its cannon to the shattering of the crystal. The release sets
 * a one-frame timer, the timer starts the charging animation, and the end of that animation
 * creates the beam. The beam pushes itself toward the first crystal each step, while its contacts
 * run rows of kBeamHits through hit. On a contact with a crystal both sides act: the beam restarts
 * its countdown, and the crystal stops and sets the timer that destroys it.
 */
#include "weapons/laser.hpp"

#include <array>
#include <cmath>

#include "common/colours.hpp"
#include "common/kinds.hpp"
#include "common/portal.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"
#include "weapons/weapons_common.hpp"

namespace game {

namespace {

using weapons::effectAt;
using K = rt::OneShotKind;

// clang-format off
constexpr std::array<BeamHitRow, 10> kBeamHits{{
    // partner, what the beam does, whose nearest instance goes
    {kind::wall_parent,        BeamHit::Destroys, kind::wall_parent},
    {kind::brick,              BeamHit::Destroys, kind::brick},
    {kind::dynamic_parent,     BeamHit::Destroys, kind::mobile_parent},
    {kind::map,                BeamHit::Destroys, kind::map},
    {kind::map_false,          BeamHit::Destroys, kind::map_false},
    {kind::solid_square_solid, BeamHit::Stops,    {}},
    // The bumper, which throws every body back, stops the beam as a solid block does.
    {kind::map_bumper,         BeamHit::Stops,    {}},
    {kind::snake_collision,    BeamHit::Smokes,   {}},
    {kind::magnet_collision,   BeamHit::Smokes,   {}},
    {kind::laser_target,       BeamHit::Counts,   {}},
}};
// clang-format on

}  // namespace

std::span<const BeamHitRow> beamHitRows() {
    return kBeamHits;
}

// --- laser cannon ---

void LaserCannon::onCreate() {
    frameSpeed = 0;
    xscale = yscale = 1;
}

void LaserCannon::onRelease() {
    if (!rt::exists(kind::laser_target)) return;
    timer[0] = 1;
    sfxOnce("snd_laser_start");
}

void LaserCannon::onTimer0() {
    frameSpeed = kChargeSpeed;
}

void LaserCannon::onAnimationEnd() {
    rt::create(kind::laser_beam, x, y);
    // The animation has to stop here; left running, it would end again and create another beam
    // each time round.
    frameSpeed = 0;
    frame = 0;
}

void LaserCannon::onStep() {
    if (rt::exists(kind::laser_beam) && rt::exists(kind::laser_target)) sfxOnce("snd_laser_shoot");
}

// --- beam ---

void LaserBeam::onCreate() {
    partStart(*this);
    shake = shakeCounter = age = 0;
    counting = false;
}

void LaserBeam::onStep() {
    if (rt::Instance* crystal = rt::first(kind::laser_target)) {
        // Whenever a crystal stands the beam flies again, also after it hung with none.
        phy().setActive(true);
        phy().setBullet(true);
        double dx = crystal->x - x, dy = crystal->y - y;
        double len = std::hypot(dx, dy);
        // The offset is scaled to a fixed length: dx = 30 and dy = 40 give len = 50 and a push of
        // (600, 800). At len = 0 there is no direction, and the test avoids a division by zero.
        if (len > 0) phy().impulseAt({x, y}, {dx / len * kBeamPull, dy / len * kBeamPull});
        partLaser(*this);
        // Set again at each step with a crystal, so the shaking goes on until the last one is gone
        // and the current count has run out.
        shake = 1;
    } else {
        phy().setActive(false);
    }
    if (shake == 1) {
        shakeCounter += 0.1;
        requestShake(-kBeamShake, kBeamShake);
        if (weapons::reachedOne(shakeCounter)) shake = shakeCounter = 0;
    }
    if (counting) {
        age += 1;
        // The test holds at one step per countdown: 260 steps after the last crystal contact the
        // beam goes, unless a crystal still stands then.
        if (age == kBeamLastsAfterCrystal && !rt::exists(kind::laser_target)) remove();
    }
}

void LaserBeam::onRoomEnd() {
    partEnd(*this);
}

void LaserBeam::remove() {
    partEnd(*this);
    destroy();
}

void LaserBeam::hit(const BeamHitRow& row) {
    if (removed) return;
    switch (row.hit) {
        case BeamHit::Destroys:
            sfx("snd_laser_destroy");
            // The victim is found by distance from the beam, not taken from the contact, and may
            // be of a different kind: touching a dynamic_parent removes the nearest mobile_parent.
            if (rt::Instance* v = rt::world().nearestByPosition(x, y, row.victim)) {
                effectAt(*v, K::Smoke, 2, colours::purple);
                partEnd(*v);
                v->destroy();
            }
            break;
        case BeamHit::Stops:
            sfx("snd_laser_stop");
            effectAt(*this, K::Explosion, 2, colours::darkGrey);
            remove();
            break;
        case BeamHit::Smokes:
            effectAt(*this, K::Smoke, 2, colours::purple);
            break;
        case BeamHit::Counts:
            age = 0;
            counting = true;
            break;
    }
}

// --- crystal ---

void Crystal::onCreate() {
    xscale = yscale = kCrystalScale;
    frameSpeed = kCrystalSpin;
}

void Crystal::beam(rt::Instance&) {
    phy().setActive(false);
    timer[0] = kCrystalShatter;
}

void Crystal::onTimer0() {
    sfx("snd_laser_cristal_destroy");
    effectAt(*this, K::Firework, 1, colours::purple);
    destroy();
}

void Crystal::portal(rt::Instance&) {
    portalTransfer(*this, TransferMarks::EveryContact);
}

// --- registration ---

void registerLaser(rt::Registry& r) {
    r.kind<LaserController>(kind::laser_controller).field("laser", &LaserController::laser);
    r.kind<LaserCannon>(kind::laser_cannon);
    auto beam = r.kind<LaserBeam>(kind::laser_beam);
    beam.field("age", &LaserBeam::age).field("shake", &LaserBeam::shake);
    // The handler keeps a reference to its row, which stays valid because kBeamHits has static
    // storage; rows in a local table would dangle.
    for (const BeamHitRow& h : kBeamHits)
        beam.touchFn(h.partner, [&h](LaserBeam& self, rt::Instance&) { self.hit(h); });
    // It rests on the walls, so the finger can roll it into the beam's way.
    r.kind<Crystal>(kind::laser_target)
        .collideWith(kind::static_parent)
        .touch(kind::laser_beam, &Crystal::beam)
        .touch(kind::portal1, &Crystal::portal);
}

}  // namespace game
