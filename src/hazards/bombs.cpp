#include "hazards/bombs.hpp"

#include <array>

#include "common/kinds.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"
#include "hazards/blast_readers.hpp"
#include "hazards/hazards_common.hpp"

namespace game {

namespace {

using hazards::effectAt;
using K = rt::OneShotKind;

// clang-format off
constexpr std::array<BombRow, 3> kBombs{{
    // kind, flag, black explosion at a tap, plain
    {kind::bomb,       &Globals::destroyer,  1,   true},
    {kind::bomb_green, &Globals::destroyer1, 0.5, false},
    {kind::bomb_red,   &Globals::destroyer2, 0.5, false},
}};
constexpr std::array<ShellRow, 3> kShells{{
    // kind, with a red bomb, with a green bomb
    {kind::bomb_cover,       kind::bomb_cover_red, kind::bomb_cover_green},
    {kind::bomb_cover_red,   {},                   kind::bomb_complete},
    {kind::bomb_cover_green, kind::bomb_complete,  {}},
}};
// clang-format on

constexpr double kTapRadius = 200, kTapStrength = 300;
constexpr double kNearPushRadius = 30, kNearPushStrength = 50;  // the plain bomb while its flag is up
constexpr double kBigRadius = 500, kBigStrength = 160;
constexpr double kFireReach = 100;  // the plain bomb with its flag up bursts this near a big fire
constexpr double kShake = 55, kBigShake = 115, kFireShake = 25;

// The blast of a tap: movable bodies and loose bricks within 200 px are thrown.
void blastAround(rt::Instance& bomb) {
    pushOut(bomb, kTapRadius, kTapStrength);
    pushOutExt(bomb, kTapRadius, kTapStrength, kind::brick);
}

}  // namespace

// --- the family ---

void BombParent::onStep() {
    if (const BlastReaderRow* r = blastHit(*this, kind::mobile_parent)) {
        blastBurst(*this, *r);
        destroy();
    }
}

// --- the shake and the flag ---

void TappableBomb::stepShake(double range, bool endsAtOne) {
    if (shake == 1) shakeCounter += 0.1;
    if (shakeCounter > 0) requestShake(-range, range);
    if (endsAtOne && hazards::reachedOne(shakeCounter)) shake = shakeCounter = 0;
}

void TappableBomb::releaseFlag(double Globals::*flag) {
    bool held = false;
    rt::with(kind->id, [&](rt::Instance& other) { held = held || (&other != this && other.timer[0] > 0); });
    if (!held) G().*flag = 0;
}

// --- plain, green and red bombs ---

void Bomb::onCreate() {
    partStart(*this);
    ready = 1;
    G().*row->flag = 0;
}

void Bomb::onPress() {
    if (row->plain && ready != 1) return;
    startShake();
    sfx("snd_explosion");
    G().*row->flag = 1;
    timer[0] = kBlastFrames;
    partBomb(*this);
    effectAt(*this, K::Explosion, row->tapExplosion, colour::black);
    effectAt(*this, K::Firework, 1, colour::red);
    effectAt(*this, K::Firework, 2, colour::yellow);
    blastAround(*this);
}

void Bomb::onTimer0() {
    G().*row->flag = 0;
}

void Bomb::onStep() {
    stepShake(kShake, true);
    if (row->plain && rt::world().overlaps(*this, kind::bomb_bam)) {
        G().destroyer = 1;
        timer[0] = kImpactFrames;
    }
    bool pushing = false;
    // Each reaction whose blast reaches the bomb acts, even after an earlier one removed it.
    for (const BlastReaderRow& r : blastRowsOf(row->kind)) {
        if (!blastRowReaches(*this, r)) continue;
        if (r.outcome == BlastOutcome::Pushed) {
            pushing = true;
            pushOut(*this, kNearPushRadius, kNearPushStrength);
        } else {
            blastBurst(*this, r);
            remove();
        }
    }
    if (pushing && rt::world().distanceTo(*this, kind::fire) < kFireReach) burstInFire();
}

void Bomb::onRoomEnd() {
    partEnd(*this);
}

// A tapped plain bomb resting on a wall or a shape lowers its flag at the next contact report.
void Bomb::groundContact(rt::Instance&) {
    G().destroyer = 0;
}

void Bomb::fireContact(rt::Instance&) {
    burstInFire();
}

// It bursts without raising its flag or throwing anything.
void Bomb::burstInFire() {
    for (int c : {colour::red, colour::yellow, colour::orange}) {
        effectAt(*this, K::Firework, 1, c);
        effectAt(*this, K::Firework, 1, c);
    }
    // The fire's own hit sound covers the burst.
    if (!rt::audio().isPlaying("snd_fire_hit")) sfx("snd_explosion");
    requestShake(-kFireShake, kFireShake);
    remove();
}

void Bomb::portal(rt::Instance&) {
    hazards::portalTransfer(*this, hazards::PortalShow::EveryContact, [&] {
        partEnd(*this);
        releaseFlag(row->flag);
    });
}

void Bomb::remove() {
    partEnd(*this);
    destroy();
    releaseFlag(row->flag);
}

// --- the big bomb ---

void BigBomb::onCreate() {
    partStart(*this);
    frameSpeed = 0.4;
    G().bang = 0;
}

// No guard: a second tap within the blast starts it anew and repeats the effects.
void BigBomb::onPress() {
    effectAt(*this, K::Explosion, 2, colour::red, rt::Layer::Below);
    effectAt(*this, K::Explosion, 1, colour::yellow);
    effectAt(*this, K::Explosion, 1.5, colour::orange);
    effectAt(*this, K::Firework, 2, colour::red);
    effectAt(*this, K::Firework, 2, colour::yellow);
    partBombBig(*this);
    startShake();
    G().bang = 1;
    sfx("snd_big_explosion");
    timer[0] = kBlastFrames;
}

// It goes with its slot still open, so its burst lives out its life; the room's end frees it.
void BigBomb::onTimer0() {
    G().bang = 0;
    destroy();
}

void BigBomb::onStep() {
    stepShake(kBigShake, false);
    if (G().bang == 1) pushOut(*this, kBigRadius, kBigStrength);
}

void BigBomb::onRoomEnd() {
    partEnd(*this);
}

void BigBomb::portal(rt::Instance&) {
    hazards::portalTransfer(*this, hazards::PortalShow::OnTransfer, [&] {
        partEnd(*this);
        releaseFlag(&Globals::bang);
    });
}

// --- shells ---

void Shell::take(rt::Instance& bomb, rt::KindName becomes) {
    // Already taken by another shell, or this shell already filled, in this frame.
    if (removed || bomb.removed || !becomes) return;
    effectAt(bomb, K::Smoke, 3, colour::black);
    static_cast<Bomb&>(bomb).remove();
    effectAt(*this, K::Smoke, 3, colour::black);
    double px = x, py = y;
    destroy();
    // The filled shell and the big bomb start unrotated.
    rt::create(becomes, px, py);
    sfx("snd_bomb_completing");
}

void Shell::portal(rt::Instance&) {
    hazards::portalTransfer(*this, hazards::PortalShow::OnTransfer, [] {});
}

// --- impact explosion ---

void ImpactExplosion::onCreate() {
    sfx("snd_explosion");
    partStart(*this);
    partBomb(*this);
    timer[0] = kImpactFrames;
}

void ImpactExplosion::onTimer0() {
    partEnd(*this);
    destroy();
}

void ImpactExplosion::onRoomEnd() {
    partEnd(*this);
}

// --- registration ---

void registerBombs(rt::Registry& r) {
    r.family<BombParent>(kind::bomb_parent, kind::mobile_parent);
    for (const BombRow& b : kBombs) {
        auto k = r.kind<Bomb>(b.kind, kind::bomb_parent, &b);
        k.touch(kind::fire, &Bomb::fireContact)
            .touch(kind::portal1, &Bomb::portal)
            .field("ready", &Bomb::ready)
            .field<double>("shake", &Bomb::shake)
            .field<double>("shakeCounter", &Bomb::shakeCounter);
        if (b.plain)
            k.touch(kind::dynamic_parent, &Bomb::groundContact)
                .touch(kind::static_parent, &Bomb::groundContact);
    }
    r.kind<BigBomb>(kind::bomb_complete, kind::bomb_parent)
        .touch(kind::portal1, &BigBomb::portal)
        .field<double>("shake", &BigBomb::shake)
        .field<double>("shakeCounter", &BigBomb::shakeCounter);
    for (const ShellRow& s : kShells) {
        auto k = r.kind<Shell>(s.kind, kind::bomb_parent, &s);
        k.touch(kind::portal1, &Shell::portal);
        if (s.withRed) k.touch(kind::bomb_red, &Shell::takeRed);
        if (s.withGreen) k.touch(kind::bomb_green, &Shell::takeGreen);
    }
    r.kind<ImpactExplosion>(kind::bomb_bam);
}

}  // namespace game
