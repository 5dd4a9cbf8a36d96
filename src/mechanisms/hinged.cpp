#include "mechanisms/hinged.hpp"

#include <array>
#include <cmath>

#include "common/colours.hpp"
#include "common/globals.hpp"
#include "common/kinds.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"
#include "mechanisms/joint_kit.hpp"
#include "mechanisms/walls.hpp"

namespace game {

namespace {

using joints::pos;

constexpr double kBlastReach = 50;
constexpr double kPendulumRope = 60;   // px, from 60 px above the pendulum to its wall's centre
constexpr double kPinRope = 0.1;       // the pinned pieces' rope: a pin at their centre
constexpr double kFreeTorque = 100;    // the motors that are off carry this much, to no effect
constexpr double kWindmillReach = 55;  // hub to arm
constexpr double kHammerHeadAbove = 64;
constexpr double kShakeRange = 55;
constexpr double kHitSpeed = 0.2;

// clang-format off
constexpr bool Y = true, N = false;
constexpr std::array<HingedRow, 10> kRows{{
    // kind, looks, big bomb, its firework, level end, the wall a pendulum hangs from
    {kind::wahadlo,            3, Y, colours::green, N, kind::map},
    {kind::wahadlo_random,     3, Y, colours::green, N, kind::wall1},
    {kind::map_triangle,       5, N, colours::black, N},
    {kind::map_diamond,        5, N, colours::black, N},
    {kind::windmill,           4, N, colours::black, Y},
    {kind::zawias,             6, Y, colours::black, N},
    {kind::zawias_kolo,        4, N, colours::black, N},
    {kind::mlotek,             6, Y, colours::black, Y},
    {kind::mlotek2,            4, Y, colours::black, N},
    {kind::zawias_podwojny_B,  4, Y, colours::black, N},
}};
// clang-format on

rt::JointH freePin(rt::Instance& a, rt::Instance& b, rt::Vec2 at, bool collide = false) {
    return rt::physics().revolute(a.body, b.body, at,
                                  {.maxTorque = kFreeTorque, .collideConnected = collide});
}
rt::JointH lockedPin(rt::Instance& a, rt::Instance& b, rt::Vec2 at, bool collide) {
    return rt::physics().revolute(a.body, b.body, at,
                                  {.limit = true, .lowerDeg = 0, .upperDeg = 0, .collideConnected = collide});
}

}  // namespace

const HingedRow* findHingedRow(rt::KindName k) {
    for (const HingedRow& r : kRows)
        if (r.name.slot == k.slot) return &r;
    return nullptr;
}

// --- the family ---

void Hinged::onCreate() {
    if (row->looks > 0) setLook(*this, drawLook(row->looks));
}

bool Hinged::blastOrEnd() {
    if (row->blast && joints::inBigBlast(*this, kBlastReach)) {
        joints::effectAt(rt::OneShotKind::Firework, *this, 2, row->firework);
        destroy();
        return true;
    }
    if (row->levelEnd && rt::exists(kind::point_counter)) {
        destroy();
        return true;
    }
    return false;
}

void Hinged::onStep() {
    blastOrEnd();
}

// --- pendulum ---

void Pendulum::onCreate() {
    Hinged::onCreate();
    rt::Instance* w = joints::nearest(*this, row->hangsFrom);
    lina = 0;
    if (!w) return;  // nothing to hang on: a free body
    wall = w;
    rope = rt::physics().rope(
        body, w->body, kPendulumRope,
        {.anchorA = rt::Vec2{x, y - kPendulumRope}, .anchorB = pos(*w), .collideConnected = true});
    lina = rope ? 1 : 0;
}

void Pendulum::onStep() {
    if (blastOrEnd()) return;
    if (lina == 1 && !wall) {
        joints::cut(rope);
        lina = 0;
    }
}

void Pendulum::onDraw() {
    rt::draw().setColour(colours::black);
    if (rt::Instance* w = wall.get(); w && lina == 1) drawRope(x, y, w->x, w->y - 16, "spr_rope");
    rt::draw().self(*this);
}

// --- pinned pieces, swing arm, windmill ---

void PinnedPiece::onCreate() {
    Hinged::onCreate();
    rt::create(kind::map_triangle_point, x, y);
    if (rt::Instance* pin = joints::nearest(*this, kind::map_triangle_point))
        rt::physics().rope(pin->body, body, kPinRope);
}

void SwingArmCentre::onCreate() {
    rt::Instance& arm = rt::create(kind::wahacz, x - 100, y);
    rt::Instance& bulb = rt::create(kind::bulwa_wahacza, x - 213, y);
    freePin(*this, arm, pos(*this));
    lockedPin(bulb, arm, pos(bulb), false);
}

void Windmill::onCreate() {
    Hinged::onCreate();
    // Each arm turned so that the right side of its picture faces the hub.
    struct Place {
        double dx, dy, rotation;
    };
    constexpr Place kArms[4] = {{0, -kWindmillReach, 90},
                                {0, kWindmillReach, 270},
                                {kWindmillReach, 0, 180},
                                {-kWindmillReach, 0, 0}};
    std::array<rt::Instance*, 4> arm{};
    for (int i = 0; i < 4; ++i) {
        arm[i] = &rt::create(kind::windmill_arm, x + kArms[i].dx, y + kArms[i].dy);
        arm[i]->phy().setRotation(kArms[i].rotation);
    }
    // Locked slides make the four one rigid cross: above to below (twice over), to the right, to
    // the left. The motor inside the locked range does nothing the lock does not.
    const rt::PrismaticOpts lock{
        .limit = true, .motor = true, .speedPxPerSec = 50, .maxForce = 100, .collideConnected = true};
    for (int other : {1, 1, 2, 3})
        rt::physics().prismatic(arm[0]->body, arm[other]->body, pos(*this), {90, 90}, lock);
    for (rt::Instance* a : arm) freePin(*a, *this, pos(*this));
}

// --- hinged gate and its cap ---

void HingedGate::onCreate() {
    Hinged::onCreate();
    rt::Instance* w = joints::nearest(*this, kind::map);
    if (!w) return;
    wall = w;
    hinge =
        rt::physics().revolute(body, w->body, {w->x, y},
                               {.limit = true, .lowerDeg = -180, .upperDeg = 180, .collideConnected = true});
}

void HingedGate::onStep() {
    if (blastOrEnd()) return;
    if (hinge && !wall) joints::cut(hinge);  // the wall went: the gate falls free
}

void HingeCap::onCreate() {
    Hinged::onCreate();
    wall = joints::nearest(*this, kind::map);
}

void HingeCap::onStep() {
    if (!wall) destroy();
}

// --- hammer ---

void Hammer::onCreate() {
    Hinged::onCreate();
    rt::Instance& pivot = rt::create(kind::double_wall_zawias, x, y);
    rt::Instance& head = rt::create(kind::mlotek2, x, y - kHammerHeadAbove);
    freePin(*this, pivot, pos(*this));
    lockedPin(*this, head, pos(*this), true);
}

void HammerHead::onStep() {
    if (blastOrEnd()) return;
    // Counted in tenths, so the tenth frame of a hit is its last.
    if (hit == 1) shake = std::round(shake * 10 + 1) / 10;
    if (shake > 0) requestShake(-kShakeRange, kShakeRange);
    if (shake >= 1) hit = 0, shake = 0;
}

void HammerHead::wall(rt::Instance&) {
    hit = 1;
    sfxOnce("snd_hammer");
}

void HammerHead::snake(rt::Instance&) {
    if (phy().speed() > kHitSpeed) hit = 1;
}

// --- registration ---

void registerHinged(rt::Registry& r) {
    auto row = [](rt::KindName k) { return findHingedRow(k); };
    // Everything the finger moves knocks into the swinging pieces, and they into it.
    for (rt::KindName k : {kind::wahadlo, kind::wahadlo_random})
        r.kind<Pendulum>(k, "", row(k)).touch(kind::mobile_parent, &Pendulum::collideOnly);
    r.kind<PinnedPiece>(kind::map_triangle, "", row(kind::map_triangle))
        .touch(kind::mobile_parent, &PinnedPiece::collideOnly);
    r.kind<PinnedPiece>(kind::map_diamond, "", row(kind::map_diamond))
        .touch(kind::mobile_parent, &PinnedPiece::collideOnly);
    r.kind<SwingArmCentre>(kind::srodek_wahadla);
    r.kind<Windmill>(kind::windmill, "", row(kind::windmill));
    r.kind<HingedGate>(kind::zawias, "", row(kind::zawias))
        .touch(kind::mobile_parent, &HingedGate::collideOnly);
    r.kind<HingeCap>(kind::zawias_kolo, "", row(kind::zawias_kolo));
    r.kind<Hammer>(kind::mlotek, "", row(kind::mlotek)).touch(kind::mobile_parent, &Hammer::collideOnly);
    r.kind<HammerHead>(kind::mlotek2, "", row(kind::mlotek2))
        .touch(kind::map, &HammerHead::wall)
        .touch(kind::snake_collision, &HammerHead::snake)
        .touch(kind::mobile_parent, &HammerHead::collideOnly);
    r.kind<Hinged>(kind::zawias_podwojny_B, "", row(kind::zawias_podwojny_B))
        .touch(kind::mobile_parent, &Hinged::collideOnly);
    for (rt::KindName part : {kind::map_triangle_point, kind::double_wall_zawias}) r.kind<HingedPart>(part);
    for (rt::KindName part : {kind::wahacz, kind::bulwa_wahacza, kind::windmill_arm})
        r.kind<HingedPart>(part).touch(kind::mobile_parent, &HingedPart::collideOnly);
}

}  // namespace game
