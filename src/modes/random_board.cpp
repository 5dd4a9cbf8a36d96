/*
 * Gives the random walls, their fire and the burning ball their behaviour. A wall removes itself
 * if born on something, and later breaks into debris, burns, or turns into a bonus when a shot's
 * escort hits it. Fire travels through the instances themselves: a flame creates new flames on
 * nearby walls, and each wall notices the overlap in its own step and swaps to its burnt form. The
 * rows in kRows supply what differs between the three wall kinds.
 */
#include "modes/random_board.hpp"

#include <array>

#include "common/blast.hpp"
#include "common/colours.hpp"
#include "common/globals.hpp"
#include "common/kinds.hpp"
#include "common/portal.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"
#include "mechanisms/walls.hpp"
#include "platform/util/geom.hpp"

namespace game {

namespace {

using K = rt::OneShotKind;

// clang-format off
constexpr std::array<RandomWallRow, 3> kRows{{
    // kind, debris, burnt form, cannon divisor, cannon-hit bonus, its roll's bound
    {kind::wall1,     kind::map_brick,      kind::map_wasted,      5, WallBonus::Fireball, 14},
    {kind::wall_long, kind::map_long_brick, kind::map_long_wasted, 4, WallBonus::None,      0},
    {kind::wall_big,  kind::map_big_brick,  kind::map_big_wasted,  7, WallBonus::Bomb,      6},
}};
// A random wall born on any of these is not made.
constexpr std::array<rt::KindName, 6> kBornOn{kind::wall_parent,  kind::dynamic_parent, kind::static_parent,
                                              kind::waga_parent,  kind::wahadlo_random, kind::snake_collision};
// clang-format on

constexpr double kBigBombReach = 50;
constexpr double kImpactReach = 50;
constexpr double kImpactDivisor = 2;  // a bomb shot's blast throws debris at half the bomb's speed
// The age test is strict about this value, so spreading begins at age 11.
constexpr double kFireSpreadsFrom = 10;
constexpr double kFireballBelow = 32;

// Runs while the wall is being created, so whatever already stands wins and the newcomer goes.
bool bornOnSomething(const rt::Instance& self) {
    for (rt::KindName k : kBornOn)
        if (rt::world().overlaps(self, k)) return true;
    return false;
}

}  // namespace

// Matches by slot and returns null for a kind that is not one of the three random walls, so
// callers must check.
const RandomWallRow* findRandomWallRow(rt::KindName kind) {
    for (const RandomWallRow& r : kRows)
        if (r.name.slot == kind.slot) return &r;
    return nullptr;
}

// --- random walls ---

void RandomWallFamily::onCreate() {
    // Tests against walls only, whereas RandomWall checks every kind in kBornOn.
    if (rt::world().overlaps(*this, kind::wall_parent)) destroy();
}

void RandomWall::onCreate() {
    // The look comes from its own stream, so choosing it does not shift the draws that lay out the
    // board.
    setLook(*this, rt::rng(rt::RngStream::looks).irandom(0, kRandomWallLooks - 1));
    if (bornOnSomething(*this)) destroy();
    // The other kinds stop here, which also keeps the small walls created below from creating
    // more. A long wall takes its board draw even if it was just removed, so each attempt uses up
    // the same number of draws.
    if (row->name.slot != kind::wall_long.slot) return;
    // Whether or not the long wall stands, its two small walls each make their own test.
    if (rt::rng(rt::RngStream::board).irandom(0, 1) == 1) {
        phy().setRotation(90);
        rt::create(kind::wall1, x + kLongWallSideX, y);
        rt::create(kind::wall1, x - kLongWallSideX, y);
    } else {
        phy().setRotation(0);
        rt::create(kind::wall1, x, y + kLongWallSideY);
        rt::create(kind::wall1, x, y - kLongWallSideY);
    }
}

void RandomWall::onStep() {
    // Each test that holds acts, even after an earlier one removed the wall this frame.
    if (blastReaches(*this, &Globals::bang, kind::bomb_complete, kBigBombReach)) {
        // This ending leaves no debris, unlike breakUp.
        oneShotAt(*this, K::Firework, 2, colours::black);
        destroy();
    }
    if (rt::world().distanceTo(*this, kind::bomb_bam) < kImpactReach) breakUp(kind::bomb, kImpactDivisor);
    if (rt::world().overlaps(*this, kind::fire_flame_random)) {
        // The burnt form takes over the position and rotation, but not the look.
        rt::Instance& b = rt::create(row->burnt, x, y);
        b.phy().setRotation(phy().rotation());
        destroy();
    }
}

void RandomWall::escort(rt::Instance&) {
    // The bonus kind is tested first, so other walls spend no random number. Bounds are included:
    // 0 to 14 gives a 1 in 15 chance. The breakUp below still runs after a fireball, so debris
    // appears too.
    if (row->bonus == WallBonus::Fireball && rt::rng().irandom(0, row->bonusBound) == row->bonusBound &&
        !rt::exists(kind::fireball_random) && !rt::exists(kind::bomb)) {
        oneShotAt(*this, K::Explosion, 2, colours::orange);
        destroy();
        rt::create(kind::fireball_random, x, y + kFireballBelow);
    }
    // The divisor sets how hard debris flies: with the circle at a sideways speed of 20, wall1 (5)
    // throws it at -4 and wall_long (4) at -5.
    breakUp(kind::circle, row->cannonDivisor);
    // One hit ends every escort in the room, those of other shots too.
    rt::with(kind::pocisk, [](rt::Instance& e) {
        // The particles are ended before their owner is destroyed.
        partEnd(e);
        e.destroy();
    });
    // A roll of 0 to 6 makes this 1 in 7, and an existing bomb blocks a second one.
    if (row->bonus == WallBonus::Bomb && rt::rng().irandom(0, row->bonusBound) == row->bonusBound &&
        !rt::exists(kind::bomb)) {
        oneShotAt(*this, K::Explosion, 2, colours::black);
        rt::create(kind::bomb, x, y);
    }
}

void RandomWall::breakUp(rt::KindName speedSource, double divisor) {
    rt::Instance& piece = rt::create(row->debris, x, y);
    piece.phy().setRotation(phy().rotation());
    setLook(piece, static_cast<int>(frame));
    // Only the sideways speed is replaced, reversed and divided; the vertical one is kept. If no
    // source exists, the piece keeps the velocity it was created with.
    if (rt::Instance* src = rt::world().nearestByPosition(x, y, speedSource)) {
        rt::Vec2 v = piece.phy().velocity();
        piece.phy().setVelocity({-src->phy().vx() / divisor, v.y});
    }
    oneShotAt(*this, K::Explosion, 1, colours::orange);
    destroy();
}

// --- the random fire ---

void RandomFire::onCreate() {
    partStart(*this);
    age = 0;
    timer[0] = kRandomFireFrames;
    targets.clear();
    // Targets are chosen once, so walls built later are not lit by this fire. They are held as
    // references because a wall may vanish while the fire burns.
    for (rt::Instance* w : rt::world().nearest(x, y, kind::wall_parent, kTargets)) targets.push_back(w);
}

void RandomFire::onStep() {
    age += 1;
    if (age < kRandomFireFrames) partFlame(*this, x, y);
    if (age <= kFireSpreadsFrom || !rt::exists(kind::wall_parent)) return;
    for (const rt::InstanceRef& t : targets) {
        rt::Instance* w = t.get();
        // A flame placed on the wall's own position overlaps it, which is what makes
        // RandomWall::onStep burn it.
        if (w && rt::gap(bbox(), w->bbox()) < kRandomFireReach)
            rt::create(kind::fire_flame_random, w->x, w->y);
    }
}

void RandomFire::onTimer0() {
    // Covers a fire that burns out; onRoomEnd covers one still alight when the room closes.
    partEnd(*this);
    destroy();
}

void RandomFire::onRoomEnd() {
    partEnd(*this);
}

// --- the random burning ball ---

void RandomFireball::onCreate() {
    // Every way the ball ends in this class must call partEnd to match this start.
    partStart(*this);
    frameSpeed = 0.2;
}

void RandomFireball::onStep() {
    partLittleFire(*this, x, y);
    sfxOnce("snd_burn");
    // Reaching the cannon leaves wegiel_fire in the ball's place instead of a flame.
    if (rt::world().distanceTo(*this, kind::armata) < kFireballToCannon) {
        partEnd(*this);
        destroy();
        rt::create(kind::wegiel_fire, x, y);
    }
}

void RandomFireball::onRoomEnd() {
    partEnd(*this);
}

void RandomFireball::randomWall(rt::Instance&) {
    sfx("snd_fire_hit");
    rt::create(kind::fire_flame_random, x, y);
    oneShotAt(*this, K::Smoke, 2, colours::darkGrey);
    partEnd(*this);
    destroy();
}

void RandomFireball::levelPiece(rt::Instance&) {
    sfx("snd_fire_hit");
    // Level pieces get the ordinary flame, not the random one that spreads between walls.
    rt::create(kind::fire_flame, x, y);
    oneShotAt(*this, K::Smoke, 2, colours::darkGrey);
    partEnd(*this);
    G().can_move = 1;
    destroy();
}

void RandomFireball::portal(rt::Instance&) {
    portalTransfer(*this);
}

void registerRandomBoard(rt::Registry& r) {
    r.family<RandomWallFamily>(kind::wall_parent).touch(kind::mobile_parent, &RandomWallFamily::collideOnly);
    // Each kind is handed its row's address, which stays valid because kRows is static. Their
    // shared parent wall_parent lets the fireball's single handler below cover all three.
    for (const RandomWallRow& row : kRows)
        r.kind<RandomWall>(row.name, kind::wall_parent, &row).touch(kind::pocisk, &RandomWall::escort);
    r.kind<RandomFire>(kind::fire_flame_random).field("age", &RandomFire::age);
    r.kind<RandomFireball>(kind::fireball_random)
        .touch(kind::wall_parent, &RandomFireball::randomWall)
        .touch(kind::frozen_parent, &RandomFireball::levelPiece)
        .touch(kind::brick, &RandomFireball::levelPiece)
        .touch(kind::solid_square_solid, &RandomFireball::levelPiece)
        .touch(kind::map, &RandomFireball::levelPiece)
        .touch(kind::portal1, &RandomFireball::portal);
}

}  // namespace game
