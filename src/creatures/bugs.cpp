/*
 * Runs the red bug's frame, the stone machine's cure and shake, and the burning of creature parts.
 * A bug's step hunts first, then answers the bombs, and checks for fire only if it still stands.
 * Hunting, stoning, eating and hurting follow the creature tables, which registration binds
 * through declareCreature.
 */
#include "creatures/bugs.hpp"

#include <array>
#include <cmath>

#include "common/colours.hpp"
#include "common/kinds.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"
#include "hazards/blast_readers.hpp"
#include "hazards/hazards_common.hpp"

namespace game {

namespace {

// A new picture needs kRedBugLooks raised with it; a count above the names given would leave null
// entries for the random pick.
constexpr std::array<const char*, kRedBugLooks> kBugPictures{"spr_red_bug", "spr_red_bug2", "spr_red_bug3"};
constexpr double kBlackBurstReach = 50;  // within this much of the big bomb the burst has a black heart
constexpr double kMachineShake = 25;

void showPicture(rt::Instance& i, const char* name) {
    i.sprite = rt::game().sprites().find(name);
}

}  // namespace

// --- red bug ---

RedBug::RedBug() : Creature(creatureRow(kind::red_bug)) {}

void RedBug::onCreate() {
    partStart(*this);
    fire = 0;
    showPicture(*this, kBugPictures[rt::rng(rt::RngStream::looks).irandom(0, kRedBugLooks - 1)]);
    xscale = yscale = kRedBugScale;
    frameSpeed = 0.1;
}

void RedBug::onStep() {
    hunt(*this, *row, true);
    frameSpeed = rt::world().distanceTo(*this, kind::mobile_parent) < kRedBugAwake ? 0.6 : 0.1;
    // The plain bomb throws it away; the big one bursts it.
    for (const BlastReaderRow& b : blastRowsOf(kind::red_bug)) {
        if (!blastRowReaches(*this, b)) continue;
        if (b.outcome == BlastOutcome::Thrown) {
            if (rt::Instance* bomb = rt::first(b.bomb)) {
                double dx = x - bomb->x, dy = y - bomb->y, len = std::hypot(dx, dy);
                // The push has the same size at any distance: a bomb 30 px left and 40 px above
                // gives len 50 and an impulse of (270.6, 360.8). A len of 0 has no direction and
                // would divide by zero.
                if (len > 0) phy().impulseAt({x, y}, {kRedBugThrow * dx / len, kRedBugThrow * dy / len});
            }
        } else if (!removed) {
            blastBurst(*this, b);
            if (rt::world().distanceTo(*this, b.bomb) < kBlackBurstReach)
                effectAt(*this, rt::OneShotKind::Firework, 2, colour::black);
            remove();
        }
    }
    if (!removed) burnCheck(*this, fire, row->burnFrames);
}

void RedBug::portal(rt::Instance&) {
    // The bug at the exit is a fresh one: a new picture, not burning, no failure pending.
    hazards::portalTransfer(*this, hazards::PortalShow::OnTransfer, [&] { partEnd(*this); });
}

void RedBugFrozen::onCreate() {
    xscale = yscale = kRedBugScale;
}

// --- stone machine ---

void StoneMachine::onCreate() {
    tap = licznik = 0;
}

// The shake is asked for before the reset, so the frame that ends the count still shakes. A cure
// during a shake leaves licznik as it is and does not lengthen it.
void StoneMachine::onStep() {
    if (tap == 1) licznik += 0.1;
    if (licznik > 0) requestShake(-kMachineShake, kMachineShake);
    if (hazards::reachedOne(licznik)) tap = licznik = 0;
}

void StoneMachine::cure(rt::Instance&) {
    effectAt(*this, rt::OneShotKind::Explosion, 3, colour::grey);
    sfx("snd_unstoned");
    tap = 1;
}

// --- the creature parts ---

void SnakeCollision::onCreate() {
    partStart(*this);
    fire = 0;
}

// Uses its own constant because row may be null for a creature part.
void SnakeCollision::onStep() {
    burnCheck(*this, fire, kPartBurnFrames);
}

// --- registration ---

void registerBugs(rt::Registry& r) {
    auto bug = r.kind<RedBug>(kind::red_bug, kind::mobile_parent);
    declareCreature(bug, kind::red_bug)
        .touch(kind::portal1, &RedBug::portal)
        .field<double>("fire", &RedBug::fire);
    r.kind<RedBugFrozen>(kind::red_bug_frozen, kind::frozen_parent).collideWith(kind::static_parent);
    r.kind<StoneMachine>(kind::stone_machine)
        .touch(kind::stoned_square, &StoneMachine::cure)
        .touch(kind::stoned_circle, &StoneMachine::cure)
        .touch(kind::stoned_triangle, &StoneMachine::cure)
        .field("tap", &StoneMachine::tap)
        .field("licznik", &StoneMachine::licznik);
    // The family has no creature row, so declareCreature binds just its laser hurt here.
    auto parts = r.family<SnakeCollision>(kind::snake_collision);
    declareCreature(parts, kind::snake_collision).field<double>("fire", &SnakeCollision::fire);
}

}  // namespace game
