/*
 * Turns two tables, one of creature habits and one of harmful touches, into behaviour. At
 * registration declareCreature binds touches to Creature methods; from then on a contact runs
 * stone or eatFood, which consult the row and `alive`, or one of the hurt handlers. Hunting and
 * burning are instead driven from a creature's step. Timers link the stages: burnCheck arms timer
 * 0, which ends in burntEnd, and stoneContact arms timer 1, which ends in loseLevel. A creature's
 * effect slot is released before the creature is destroyed.
 */
#include "creatures/creature_rules.hpp"

#include <cmath>
#include <vector>

#include "common/colours.hpp"
#include "common/kinds.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"
#include "platform/particles/one_shot.hpp"

namespace game {

namespace {

namespace k = kind;
using G_ = Gate;

// clang-format off
const std::array<CreatureRow, 6> kCreatures{{
    // The red bug hunts the shape nearest the first bug, stones what it touches and eats soft squares.
    {.kind = k::red_bug,
     .prey = {{{k::dynamic_parent, 1, 3}}}, .preyCount = 1,
     .centre = Centre::Lead, .range = 250, .huntSound = "snd_red_bug", .huntGate = G_::Always,
     .stones = true, .flashGate = G_::Always, .timerGate = G_::Always,
     .eats = {k::solid_square}, .eatGate = G_::Always,
     .burnFrames = 90, .loss = Loss::StoneTimer, .lossFrames = kStoneFailFrames},
    // The predator hunts the seven shapes nearest the first predator; stunned, it still stones.
    {.kind = k::predator,
     .prey = {{{k::dynamic_parent, 7, 20, 30}}}, .preyCount = 1,
     .centre = Centre::Lead, .range = 333, .huntSound = "snd_predator", .huntGate = G_::Alive,
     .stones = true, .flashGate = G_::Always, .timerGate = G_::Always,
     .eats = {k::furball, k::solid_square, k::red_bug}, .eatGate = G_::Alive,
     .burnFrames = 140, .loss = Loss::StoneTimer, .lossFrames = kStoneFailFrames},
    // The snake head hunts one of each of seven kinds while all its segments hold; dead, it is harmless.
    {.kind = k::snake_head,
     .prey = {{{k::circle, 1, 20}, {k::block, 1, 20}, {k::triangle, 1, 20}, {k::solid_square, 1, 20},
               {k::bomb, 1, 20}, {k::furball, 1, 20}, {k::red_bug, 1, 30}}}, .preyCount = 7,
     .centre = Centre::Lead, .range = 120, .huntSound = "snd_snake", .huntGate = G_::Alive,
     .stones = true, .flashGate = G_::Alive, .timerGate = G_::Alive,
     .eats = {k::furball, k::solid_square, k::red_bug}, .eatGate = G_::Alive,
     .burnFrames = 140, .loss = Loss::StoneTimer, .lossFrames = kStoneFailFrames},
    // The carnivore's tentacle tip lunges at the movable body nearest to it and holds what it grabs.
    {.kind = k::macka_end,
     .prey = {{{k::mobile_parent, 1, 70}}}, .preyCount = 1,
     .centre = Centre::Self, .range = 320, .huntSound = "snd_carnivore", .huntGate = G_::Always,
     .loss = Loss::Holding, .lossFrames = kHoldingFailFrames},
    // The jellyfish's sting drifts toward what is near it while it holds nothing; it never loses the level.
    {.kind = k::rope_end,
     .prey = {{{k::mobile_parent, 1, 30}, {k::brick, 1, 30}, {k::solid_square, 1, 30}}}, .preyCount = 3,
     .centre = Centre::Self, .range = 45, .huntGate = G_::NotHolding},
    // The sundew's mouth closes on the first brick, red bug or movable body; a body loses the level.
    {.kind = k::kwiat_center, .loss = Loss::Caught, .lossFrames = kCaughtFailFrames},
}};

// declareCreature compares victims by exact slot, so a row naming a family is bound only where
// that family itself is declared, and each snake segment needs rows of its own.
const std::array<HurtRow, 17> kHurts{{
    {k::red_bug,         k::snake_head, Hurt::Dies},
    {k::red_bug,         k::laser_beam, Hurt::Removed},
    {k::red_bug,         k::blue_flame, Hurt::Frozen},
    {k::snake_collision, k::laser_beam, Hurt::Removed},
    {k::predator,        k::mlotek2,    Hurt::Hammered},
    {k::predator,        k::frozer,     Hurt::Stunned},
    {k::snake_head,      k::mlotek2,    Hurt::Hammered},
    {k::snk_body1,       k::mlotek2,    Hurt::Hammered},
    {k::snk_body2,       k::mlotek2,    Hurt::Hammered},
    {k::snk_body3,       k::mlotek2,    Hurt::Hammered},
    {k::snk_body4,       k::mlotek2,    Hurt::Hammered},
    {k::snk_body5,       k::mlotek2,    Hurt::Hammered},
    {k::snk_body1,       k::pocisk,     Hurt::Smoked},
    {k::snk_body2,       k::pocisk,     Hurt::Smoked},
    {k::snk_body3,       k::pocisk,     Hurt::Smoked},
    {k::snk_body4,       k::pocisk,     Hurt::Smoked},
    {k::snk_body5,       k::pocisk,     Hurt::Smoked},
}};
// clang-format on

// The prey of one rank, found as the row's centre says.
rt::Instance* preyAt(const rt::Instance& self, const CreatureRow& row, const PreyRow& p, int rank) {
    // The rank is ignored here, so a row centred on Self should keep ranks at 1; more would pull
    // toward the same instance again.
    if (row.centre == Centre::Self) return rt::world().nearestByPosition(self.x, self.y, p.kind);
    // Every hunter of a kind shares the first one's prey: two red bugs both go for the shape
    // nearest the first bug, though each measures the range from its own box.
    const rt::Instance* lead = rt::first(self.kind->id);
    if (!lead) lead = &self;
    return rt::world().near(lead->x, lead->y, p.kind, rank);
}

}  // namespace

bool CreatureRow::eatsKind(rt::KindName k) const {
    for (rt::KindName e : eats)
        if (e && e.slot == k.slot) return true;
    return false;
}

std::span<const CreatureRow> creatureRows() {
    return kCreatures;
}

const CreatureRow* creatureRow(rt::KindName kind) {
    for (const CreatureRow& r : kCreatures)
        if (r.kind.slot == kind.slot) return &r;
    return nullptr;
}

std::span<const HurtRow> hurtRows() {
    return kHurts;
}

// A gate left out of the switch would fall through to closed.
bool gateOpen(Gate g, double alive, double holding) {
    switch (g) {
        case Gate::Always:
            return true;
        case Gate::Alive:
            return alive == 1;
        case Gate::NotHolding:
            return holding == 0;
    }
    return false;
}

bool hunt(rt::Instance& self, const CreatureRow& row, bool open) {
    // The prey first, every rank of every kind, then the pulls: a rank beyond the number present is
    // the farthest one again, and pulls once more.
    std::vector<std::pair<rt::Instance*, double>> targets;
    for (const PreyRow& p : row.preyRows())
        for (int rank = 1; rank <= p.ranks; ++rank)
            if (rt::Instance* t = preyAt(self, row, p, rank)) {
                // The predator's row has 7 ranks at 20 with 30 for the last. With only three
                // shapes present, ranks 3 to 7 all find the third, which then pulls with 4 x 20 +
                // 30 = 110 while the other two pull with 20 each.
                bool last = rank == p.ranks && p.lastImpulse > 0;
                targets.emplace_back(t, last ? p.lastImpulse : p.impulse);
            }
    if (!open) return false;
    bool pulled = false;
    for (auto [t, size] : targets) {
        if (t == &self || rt::gap(self.bbox(), t->bbox()) >= row.range) continue;
        double dx = t->x - self.x, dy = t->y - self.y, len = std::hypot(dx, dy);
        // The impulse does not weaken with distance: prey 30 px right and 40 px down with size 3
        // gives (1.8, 2.4). Prey at exactly the same position gives no impulse but still counts as
        // hunted.
        if (len > 0) self.phy().impulseAt({t->x, t->y}, {size * dx / len, size * dy / len});
        pulled = true;
    }
    if (pulled && !row.huntSound.empty()) sfxOnce(row.huntSound);
    return pulled;
}

// Each new contact restarts the count: with 120 frames, a touch 100 frames after the first moves
// the loss to frame 220. Possible cures are looked for only at the contact, so one that appears
// later does not stop a running timer.
void stoneContact(rt::Instance& self, const CreatureRow& row, bool flashOpen, bool timerOpen) {
    if (!row.stones) return;
    if (flashOpen) {
        effectAt(self, rt::OneShotKind::Explosion, 2, colour::darkGrey);
        sfx("snd_stoned");
    }
    // A stone machine or an infected base could still undo the stone: then the level goes on.
    if (timerOpen && !rt::exists(kind::stone_machine) && !rt::exists(kind::stoned_base_parent))
        self.timer[1] = row.lossFrames;
}

void eat(rt::Instance& self, rt::Instance& food, rt::KindName foodKind) {
    if (food.removed) return;
    effectAt(self, rt::OneShotKind::Explosion, 2, colour::navy);
    sfx("snd_stoned");
    // The lookup goes by foodKind, the entry of the eats list that matched, and measures from the
    // eater's position.
    if (rt::Instance* n = rt::world().nearestByPosition(self.x, self.y, foodKind)) {
        partEnd(*n);
        n->destroy();
    }
}

// Several failure timers may run out in one level; the first `fail` instance makes the later calls
// do nothing, so they cannot cut off its sound.
void loseLevel(double x, double y) {
    if (rt::exists(kind::fail)) return;
    rt::audio().stopAll();
    rt::create(kind::fail, x, y);
}

void burnCheck(rt::Instance& self, double& fire, int burnFrames) {
    // The test on fire lets the timer be set once. Without it, a flame that stays within reach
    // would set the timer back each frame and the creature would never burn out.
    if (fire == 0 && rt::world().distanceTo(self, kind::flame_thrower) < kFlameReach) {
        fire = 1;
        self.timer[0] = burnFrames;
    }
    if (fire == 1) partFlame(self, self.x, self.y);
}

void burntEnd(rt::Instance& self) {
    for (int c : {colour::red, colour::red, colour::orange, colour::orange})
        effectAt(self, rt::OneShotKind::Firework, 1, c);
    // Creatures that burn out together share one voice of this sound, while each still gives its
    // own fireworks and shake.
    sfxOnce("snd_flamed");
    requestShake(-15, 15);
    partEnd(self);
    self.destroy();
}

void effectAt(const rt::Instance& at, rt::OneShotKind kind, double size, int colourBgr) {
    rt::game().effects().effect(kind, at.x, at.y, size, rt::Colour::fromBgr(colourBgr), rt::Layer::Above);
}

// --- the creatures' common part

void Creature::onRoomEnd() {
    partEnd(*this);
}

void Creature::remove() {
    partEnd(*this);
    destroy();
}

// Holding is passed as 0 because no row puts NotHolding on its stoning gates. A stunned predator
// still stones, as its gates are Always; a snake head with `alive` at 0 does not.
void Creature::stone(rt::Instance&) {
    stoneContact(*this, *row, gateOpen(row->flashGate, alive, 0), gateOpen(row->timerGate, alive, 0));
}

void Creature::eatFood(rt::Instance& food) {
    if (!gateOpen(row->eatGate, alive, 0)) return;
    // Stops at the first entry that fits, so one contact eats at most once even if the food
    // belongs to two listed kinds.
    for (rt::KindName e : row->eats)
        if (e && food.is(e.view())) return eat(*this, food, e);
}

void Creature::dies(rt::Instance&) {
    effectAt(*this, rt::OneShotKind::Firework, 1, colour::red);
    effectAt(*this, rt::OneShotKind::Explosion, 0.5, colour::red);
    // The explosion gives way to a fire hit that is already sounding.
    if (!rt::audio().isPlaying("snd_fire_hit")) sfx("snd_explosion");
    requestShake(-25, 25);
    remove();
}

void Creature::lasered(rt::Instance&) {
    remove();
}

void Creature::frozen(rt::Instance&) {
    effectAt(*this, rt::OneShotKind::Explosion, 1, colour::blue);
    // The frozen body takes the bug's position, so it is created while the bug still stands.
    rt::create(kind::red_bug_frozen, x, y);
    partEnd(*this);
    sfx("snd_frozen");
    destroy();
}

void Creature::hammered(rt::Instance&) {
    rt::Instance* head = rt::world().nearestByPosition(x, y, kind::mlotek2);
    // A hammer resting against the creature does no harm: a speed of exactly 0.2 is still too
    // slow.
    if (!head || head->phy().speed() <= kHammerSpeed) return;
    effectAt(*this, rt::OneShotKind::Explosion, 1, colour::orange);
    remove();
}

void Creature::smoked(rt::Instance&) {
    effectAt(*this, rt::OneShotKind::Smoke, 1, colour::grey);
    remove();
}

// Stunned is virtual, so the pointer taken here still reaches a derived creature's override; the
// base version does nothing.
CreatureTouch hurtHandler(Hurt h) {
    switch (h) {
        case Hurt::Dies:
            return &Creature::dies;
        case Hurt::Removed:
            return &Creature::lasered;
        case Hurt::Frozen:
            return &Creature::frozen;
        case Hurt::Hammered:
            return &Creature::hammered;
        case Hurt::Smoked:
            return &Creature::smoked;
        case Hurt::Stunned:
            return &Creature::stunned;
    }
    return &Creature::lasered;
}

}  // namespace game
