/*
 * Runs what leaves the cannon and its guns: escorts that trail a flying shot, the two mounted
 * guns, and the flame and freeze shots. An escort copies the position of its shot each step and
 * ends, dims, shakes or bursts by the rows of kEscortHits. The guns keep themselves placed on the
 * first cannon, read the finger, create shots through gunShot and switch the aim buttons off while
 * firing. Flame shots look up their contacts in kFlameHits, where row order matters, and flame and
 * freeze shots remove themselves on timers or counters.
 */
#include "weapons/shots.hpp"

#include "common/colours.hpp"
#include "common/kinds.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"
#include "weapons/cannon.hpp"
#include "weapons/weapons_common.hpp"

namespace game {

namespace {

using weapons::effectAt;
using K = rt::OneShotKind;

// clang-format off
constexpr std::array<EscortRow, 3> kEscorts{{
    // escort, its shot, flames
    {kind::pocisk,       kind::circle,      false},
    {kind::pocisk_2,     kind::bomb,        false},
    {kind::pocisk_flame, kind::wegiel_fire, true},
}};

constexpr std::array<EscortHitRow, 10> kEscortHits{{
    {kind::pocisk,       kind::wall_parent,        EscortHit::Ends},
    {kind::pocisk,       kind::map,                EscortHit::Ends},
    {kind::pocisk,       kind::solid_square_solid, EscortHit::Dims},
    {kind::pocisk,       kind::snake_collision,    EscortHit::Shakes},
    {kind::pocisk_2,     kind::wall_parent,        EscortHit::Bursts},
    {kind::pocisk_2,     kind::furball,            EscortHit::Bursts},
    {kind::pocisk_2,     kind::snake_collision,    EscortHit::Bursts},
    {kind::pocisk_2,     kind::map,                EscortHit::Bursts},
    {kind::pocisk_flame, kind::furball,            EscortHit::Bursts},
    {kind::pocisk_flame, kind::snake_collision,    EscortHit::Bursts},
}};

// Specific partners first: a plain wall lights, while any other fixed wall only smoulders. The sliding
// gate is the one further solid that a flame shot lights.
constexpr std::array<FlameHitRow, 7> kFlameHits{{
    {kind::wall_parent,        FlameHit::LightsRandom},
    {kind::brick,              FlameHit::LightsLoud},
    {kind::map,                FlameHit::LightsLoud},
    {kind::solid_square_solid, FlameHit::LightsQuiet},
    {kind::zastawka,           FlameHit::LightsQuiet},
    {kind::static_parent,      FlameHit::Smoulders},
    {kind::snake_collision,    FlameHit::Flares},
}};
// clang-format on

constexpr double kEscortShake = 45;
constexpr double kSnakeFlare = 0.1;

// The first row whose partner the other is of.
const FlameHitRow* flameRowFor(const rt::Instance& other) {
    for (const FlameHitRow& r : kFlameHits)
        if (weapons::isA(other, r.partner)) return &r;
    return nullptr;
}

// A gun's shot: at the gun's centre, a little lower, with its rotation and a push along its facing.
rt::Instance& gunShot(rt::Instance& gun, rt::KindName shot) {
    // The shot takes the gun's rotation before the push, which is given along its own x axis; in
    // the other order it would leave along the rotation it was created with.
    rt::Instance& s = rt::create(shot, gun.x, gun.y + kGunShotDy);
    s.phy().setRotation(gun.phy().rotation());
    s.phy().localImpulse({kGunShotStrength, 0});
    return s;
}

}  // namespace

std::span<const EscortRow> escortRows() {
    return kEscorts;
}
std::span<const EscortHitRow> escortHitRows() {
    return kEscortHits;
}
std::span<const FlameHitRow> flameHitRows() {
    return kFlameHits;
}

// --- escorts ---

void Escort::onCreate() {
    partStart(*this);
    age = 0;
    timer[0] = kEscortLife;
}

void Escort::onStep() {
    // No reference to the shot is kept: it is found again each step as the nearest of its kind,
    // and the escort goes when none is left.
    rt::Instance* shot = rt::world().nearestByPosition(x, y, row->shot);
    if (!shot) {
        remove();
        return;
    }
    // The position is taken over before the tests below, since both the wall check and the flames
    // work from the escort's own place.
    x = shot->x;
    y = shot->y;
    age += 1;
    // A wall the escort ends on removes every escort in its own touch handler, and a placed wall is
    // older than any escort, so its handler runs first: the escort sounds its hit here, where it
    // already lies on the wall it will meet in this frame's touches.
    if (meetsEndingPartner()) {
        sfx("snd_cannon_hit");
        effectAt(*this, K::Smoke, 2, colours::grey);
    }
    if (row->flames) {
        partFlame(*this, x, y);
        // age is at least 1 here, so the first flame comes after a whole interval and not at
        // creation.
        if (static_cast<int>(age) % kFlameEscortFireEvery == 0) rt::create(kind::fire_flame, x, y);
    } else {
        partCanonBall(*this);
    }
    if (shake == 1) shakeCounter += 0.1;
    if (shakeCounter > 0) requestShake(-kEscortShake, kEscortShake);
    if (weapons::reachedOne(shakeCounter)) shake = shakeCounter = 0;
}

bool Escort::meetsEndingPartner() const {
    // In the table only pocisk has rows that end it, so this is false for the other two escorts.
    for (const EscortHitRow& h : kEscortHits)
        if (h.escort.view() == row->kind.view() && h.hit == EscortHit::Ends &&
            rt::world().overlaps(*this, h.partner))
            return true;
    return false;
}

void Escort::onTimer0() {
    remove();
}

void Escort::onRoomEnd() {
    partEnd(*this);
}

void Escort::remove() {
    partEnd(*this);
    destroy();
}

void Escort::hit(EscortHit how) {
    // One frame can bring several contacts; after the first has destroyed the escort, the rest
    // must not burst or sound again.
    if (removed) return;
    switch (how) {
        case EscortHit::Ends:  // its sound and smoke came with its step
            partEnd(*this);
            destroy();
            break;
        case EscortHit::Dims:
            // Only the particles end; the escort itself lives on and keeps following its shot.
            partEnd(*this);
            effectAt(*this, K::Smoke, 2, colours::grey);
            break;
        case EscortHit::Shakes:
            sfx("snd_cannon_hit");
            shake = 1, shakeCounter = 0;
            effectAt(*this, K::Smoke, 2, colours::darkGrey);
            break;
        case EscortHit::Bursts:
            rt::create(kind::bomb_bam, x, y);
            partEnd(*this);
            effectAt(*this, K::Smoke, 2, colours::grey);
            destroy();
            break;
    }
}

// --- guns ---

bool standOnCannon(rt::Instance& gun) {
    Cannon* c = firstCannon();
    if (!c) return false;
    // For a cannon at (200, 300) the gun stands at (350, 280), whatever the rotation: it turns in
    // place and does not orbit.
    gun.phy().setPosition({c->x + kSightDx, c->y + kGunDy});
    gun.phy().setRotation(c->phy().rotation());
    return true;
}

bool fingerOnCannon(const rt::Instance& gun) {
    Cannon* c = firstCannon();
    // The gun's outline, not the cannon's, is laid on the cannon's centre and tested against the
    // finger.
    return c && rt::world().overlapsAt(gun, c->x, c->y, kind::mouse);
}

void FlameGun::onCreate() {
    partStart(*this);
    xscale = yscale = kGunScale;
}

void FlameGun::onStep() {
    sfxOnce("snd_burn");
    // Placing comes first, so flames and shots start from this step's position; without a cannon
    // the gun neither flames nor fires.
    if (!standOnCannon(*this)) return;
    partBigFire(*this, x, y);
    if (rt::input().held() && fingerOnCannon(*this)) {
        gunShot(*this, kind::flame_thrower);
        setAimButtons(0);
        sfxOnce("snd_flame_thrower");
    } else {
        setAimButtons(1);
    }
}

void FlameGun::onRoomEnd() {
    partEnd(*this);
}

void FreezeGun::onCreate() {
    partStart(*this);
    xscale = yscale = kGunScale;
    ready = 1;
    reload = 0;
}

void FreezeGun::onStep() {
    if (!standOnCannon(*this)) return;
    partBlueFire(*this, x, y);
    if (rt::input().pressed() && ready == 1 && fingerOnCannon(*this)) {
        gunShot(*this, kind::frozer);
        ready = 0;
        reloading = true;
        reload = 0;
        setAimButtons(0);
        sfx("snd_freeze_shot");
    } else {
        setAimButtons(1);
    }
    // The step of the shot already counts as 1, so ready returns kFreezeReload - 1 steps after it.
    if (reloading && ++reload >= kFreezeReload) {
        ready = 1;
        reloading = false;
    }
}

void FreezeGun::onRoomEnd() {
    partEnd(*this);
}

// --- flame shot ---

void FlameShot::onCreate() {
    partStart(*this);
    stop = 0;
    timer[0] = kFlameShotLife;
}

void FlameShot::onStep() {
    if (stop == 0) partFlameThrower(*this, x, y);
}

void FlameShot::onTimer0() {
    // stop ends the flames and any lighting; the shot itself lingers until timer 1 removes it.
    stop = 1;
    timer[1] = kFlameShotLinger;
}

void FlameShot::onTimer1() {
    partEnd(*this);
    destroy();
}

void FlameShot::onRoomEnd() {
    partEnd(*this);
}

void FlameShot::burnOut() {
    stop = 1;
    // Restarting the timer on each call puts the removal off for as long as the shot keeps
    // smouldering.
    timer[1] = kFlameShotBurnOut;
}

// A plain wall calls this twice, for wall_parent and for static_parent; flameRowFor gives the
// wall_parent row both times, so the static_parent call returns early.
void FlameShot::hit(rt::Instance& other, const FlameHitRow& row) {
    // A partner with a row of its own answers only by that row (a plain wall is also a fixed wall).
    if (flameRowFor(other) != &row) return;
    switch (row.hit) {
        case FlameHit::LightsRandom:
        case FlameHit::LightsLoud:
        case FlameHit::LightsQuiet:
            // burnOut sets stop, so one shot lights a single fire even when it touches two walls.
            if (stop != 0) return;
            partBigFire(*this, x, y);
            if (row.hit == FlameHit::LightsRandom)
                createIfBuilt(kind::fire_flame_random, x, y);
            else
                rt::create(kind::fire_flame, x, y);
            if (row.hit != FlameHit::LightsQuiet) sfxOnce("snd_flame_hit");
            burnOut();
            break;
        case FlameHit::Smoulders:
            // Every frame of contact, so a shot that stays on a wall keeps burning there.
            partBigFire(*this, x, y);
            burnOut();
            break;
        case FlameHit::Flares:
            effectAt(*this, K::Explosion, kSnakeFlare, colours::red);
            break;
    }
}

// --- freeze shot ---

void FreezeShot::onCreate() {
    partStart(*this);
    age = 0;
    ageing = false;
    timer[0] = kFreezeShotAgeing;
}

void FreezeShot::onTimer0() {
    ageing = true;
}

void FreezeShot::onStep() {
    partBlueFire(*this, x, y);
    // Ageing begins only after timer 0, so the shot lives for about kFreezeShotAgeing +
    // kFreezeShotLife frames.
    if (ageing) age += 1;
    if (age >= kFreezeShotLife) {
        partEnd(*this);
        effectAt(*this, K::Smoke, 1, colours::purple);
        destroy();
    }
}

void FreezeShot::onRoomEnd() {
    partEnd(*this);
}

// --- registration ---

void registerShots(rt::Registry& r) {
    for (const EscortRow& e : kEscorts) {
        auto k = r.kind<Escort>(e.kind, "", &e);
        k.field("age", &Escort::age);
        for (const EscortHitRow& h : kEscortHits)
            if (h.escort.view() == e.kind.view())
                k.touchFn(h.partner, [how = h.hit](Escort& self, rt::Instance&) { self.hit(how); });
    }
    auto shot = r.kind<FlameShot>(kind::flame_thrower);
    shot.field("stop", &FlameShot::stop);
    // The row is captured by reference because FlameShot::hit compares its address with the table;
    // a copied row would never match and the shot would pass by without effect.
    for (const FlameHitRow& h : kFlameHits)
        shot.touchFn(h.partner, [&h](FlameShot& self, rt::Instance& other) { self.hit(other, h); });
    r.kind<FlameGun>(kind::flame);
    r.kind<FreezeGun>(kind::freeze).field("ready", &FreezeGun::ready);
    r.kind<FreezeShot>(kind::frozer).field("age", &FreezeShot::age);
}

}  // namespace game
