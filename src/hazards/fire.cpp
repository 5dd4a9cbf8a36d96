#include "hazards/fire.hpp"

#include <array>

#include "common/kinds.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"
#include "hazards/blast_readers.hpp"
#include "hazards/hazards_common.hpp"
#include "platform/util/geom.hpp"

namespace game {

namespace {

using hazards::effectAt;
using K = rt::OneShotKind;

// clang-format off
constexpr std::array<UnlitRow, 2> kUnlit{{
    // kind, what it becomes, shake while lighting
    {kind::fire_not,       kind::fire,        75},
    {kind::wegiel_no_fire, kind::wegiel_fire, 45},
}};
// clang-format on

constexpr int kFlameAge = 20;   // flames while younger
constexpr int kSpreadAge = 11;  // spreads from this age on
constexpr int kBigFireFrames = 120;
constexpr int kBigFireFlames = 100;  // flames while younger
constexpr double kFreezingImpulse = 235;
constexpr int kFreezingBallWait = 15;  // frames before its age counts
constexpr double kRestFade = 0.005, kRestGone = 0.02;

// The nearest instances of a kind, ranks 1 to 5, each once: with fewer present, fewer entries.
FireCell::Targets nearest(double x, double y, rt::KindRef kind) {
    FireCell::Targets out{};
    size_t n = 0;
    int present = rt::count(kind);
    for (int rank = 1; rank <= FireCell::kTargets && rank <= present; ++rank)
        if (rt::Instance* i = rt::world().near(x, y, kind, rank)) out[n++] = i;
    return out;
}

// New cells on the recorded targets that still stand within reach. A cell made now starts at age
// 0 and runs from the next frame, so it can spread no sooner than 11 frames later: one frame's
// spread never feeds itself.
template <class F>
void spreadTo(const FireCell& cell, const FireCell::Targets& targets, F&& onTarget) {
    for (const rt::InstanceRef& ref : targets) {
        rt::Instance* t = ref.get();
        if (!t || !t->active || rt::gap(cell.bbox(), t->bbox()) >= kSpreadReach) continue;
        rt::create(kind::fire_flame, t->x, t->y);
        onTarget(*t);
    }
}

// A random direction: from one random point of a 360 x 360 square to another; two equal points
// give 0 degrees.
double randomSquareDirection() {
    rt::Rng& r = rt::rng();
    double ax = r.random(360), ay = r.random(360), bx = r.random(360), by = r.random(360);
    if (ax == bx && ay == by) return 0;
    return rt::pointDirection(ax, ay, bx, by);
}

// Only a rest placed by the room (or made by anything else) may leave a second one.
int restSpawnDepth = 0;

}  // namespace

// --- fire cell ---

void FireCell::onCreate() {
    partStart(*this);
    age = 0;
    timer[0] = kFireCellFrames;
    walls = nearest(x, y, kind::map);
    bricks = nearest(x, y, kind::brick);
    solids = nearest(x, y, kind::solid_square_solid);
}

void FireCell::onStep() {
    age += 1;
    if (age < kFlameAge) partFlame(*this, x, y);
    if (age < kSpreadAge) return;
    if (rt::exists(kind::map)) spreadTo(*this, walls, [](rt::Instance&) {});
    if (rt::exists(kind::brick))
        spreadTo(*this, bricks, [](rt::Instance& brick) {
            effectAt(brick, K::Smoke, 2, colour::darkGrey);
            brick.destroy();
        });
    if (rt::exists(kind::solid_square_solid)) spreadTo(*this, solids, [](rt::Instance&) {});
}

void FireCell::onTimer0() {
    partEnd(*this);
    destroy();
}

void FireCell::onRoomEnd() {
    partEnd(*this);
}

// --- big fire ---

void BigFire::onCreate() {
    rt::create(kind::fire_flame, x, y);
    partStart(*this);
    frameSpeed = 0.2;
    age = 0;
    timer[0] = kBigFireFrames;
}

void BigFire::onStep() {
    if (age < kBigFireFlames) partBigFire(*this, x, y);
    age += 1;
}

void BigFire::onTimer0() {
    effectAt(*this, K::Smoke, 2, colour::darkGrey);
    partEnd(*this);
    destroy();
}

void BigFire::onRoomEnd() {
    partEnd(*this);
}

// --- burning fireball ---

void Fireball::onCreate() {
    partStart(*this);
}

void Fireball::onStep() {
    partLittleFire(*this, x, y);
    sfxOnce("snd_burn");
}

void Fireball::onRoomEnd() {
    partEnd(*this);
}

void Fireball::ignite(rt::Instance&) {
    sfx("snd_fire_hit");
    rt::create(kind::fire_flame, x, y);
    effectAt(*this, K::Smoke, 2, colour::darkGrey);
    partEnd(*this);
    G().can_move = 1;
    destroy();
}

void Fireball::portal(rt::Instance&) {
    hazards::portalTransfer(*this, hazards::PortalShow::OnTransfer, [&] { partEnd(*this); });
}

// --- unlit spot and unlit fireball ---

void UnlitFire::onStep() {
    if (blastHit(*this, row->kind)) lighting = 1;
    if (lighting != 1) return;
    counter += 0.1;
    requestShake(-row->shakeRange, row->shakeRange);
    if (hazards::reachedOne(counter)) rt::world().replace(*this, row->becomes, rt::KeepRotation::Yes);
}

void UnlitFire::portal(rt::Instance&) {
    hazards::portalTransfer(*this, hazards::PortalShow::OnTransfer, [] {});
}

// --- glow, rests ---

void FireLighter::onCreate() {
    partStart(*this);
}

void FireLighter::onStep() {
    rt::Instance* ball = rt::first(kind::wegiel_fire);
    if (!ball) {
        partEnd(*this);
        destroy();
        return;
    }
    x = ball->x;
    y = ball->y;
    partFireLight(*this);
}

void FireLighter::onRoomEnd() {
    partEnd(*this);
}

void Rest::onCreate() {
    if (restSpawnDepth > 0 || rt::rng(rt::RngStream::looks).irandom(0, 1) == 0) return;
    rt::Rng& r = rt::rng(rt::RngStream::looks);
    double dx = r.choose({-10.0, -5.0, 5.0, 10.0}), dy = r.choose({-10.0, -5.0, 5.0, 10.0});
    ++restSpawnDepth;
    rt::create(kind::rests, x + dx, y + dy);
    --restSpawnDepth;
}

void Rest::onStep() {
    alpha -= kRestFade;
    if (alpha < kRestGone) destroy();
}

// --- blue fire and freezing ball ---

void BlueFire::onCreate() {
    partStart(*this);
    counter = 0;
}

void BlueFire::onStep() {
    partBlueFire(*this, x, y);
    counter += 1;
    if (counter >= kBlueFirePeriod) {
        counter = 0;
        timer[0] = 1;
    }
}

void BlueFire::onTimer0() {
    sfx("snd_freeze_make");
    rt::create(kind::blue_flame, x, y);
}

void BlueFire::onRoomEnd() {
    partEnd(*this);
}

void FreezingBall::onCreate() {
    partStart(*this);
    double d = randomSquareDirection();
    phy().impulseAt({x, y}, {rt::lengthdirX(kFreezingImpulse, d), rt::lengthdirY(kFreezingImpulse, d)});
    age = 0;
    ageing = false;
    timer[0] = kFreezingBallWait;
}

void FreezingBall::onTimer0() {
    ageing = true;
}

void FreezingBall::onStep() {
    partBlueFire(*this, x, y);
    if (ageing) age += 1;
    if (age < kFreezingBallLife) return;
    partEnd(*this);
    effectAt(*this, K::Smoke, 1, colour::purple);
    destroy();
}

void FreezingBall::onRoomEnd() {
    partEnd(*this);
}

// --- registration ---

void registerFire(rt::Registry& r) {
    r.kind<FireCell>(kind::fire_flame).field("age", &FireCell::age);
    r.kind<BigFire>(kind::fire).field("age", &BigFire::age);
    r.kind<Fireball>(kind::wegiel_fire, kind::mobile_parent)
        .touch(kind::wall_parent, &Fireball::ignite)
        .touch(kind::frozen_parent, &Fireball::ignite)
        .touch(kind::brick, &Fireball::ignite)
        .touch(kind::solid_square_solid, &Fireball::ignite)
        .touch(kind::map, &Fireball::ignite)
        .touch(kind::portal1, &Fireball::portal);
    for (const UnlitRow& u : kUnlit) {
        bool movable = u.kind.slot == kind::wegiel_no_fire.slot;
        std::string_view family = movable ? kind::mobile_parent.view() : std::string_view{};
        auto k = r.kind<UnlitFire>(u.kind, family, &u);
        k.field("lighting", &UnlitFire::lighting).field("counter", &UnlitFire::counter);
        // The unlit spot stays where the room put it; the unlit fireball goes through the teleporter.
        if (movable) k.touch(kind::portal1, &UnlitFire::portal);
    }
    r.kind<FireLighter>(kind::fire_lighter);
    r.kind<Rest>(kind::rests);
    r.kind<BlueFire>(kind::blue_fire).field("counter", &BlueFire::counter);
    r.kind<FreezingBall>(kind::blue_flame)
        .collideWith(kind::static_parent)
        .field("age", &FreezingBall::age)
        .field("ageing", &FreezingBall::ageing);
}

}  // namespace game
