#pragma once
// The creature rules, in one place: whom each creature hunts and how hard, what it turns to stone,
// what it eats, how long it burns, what hurts it and how each of them loses the level. Every
// creature kind reads its row here and acts through the shared rules below; none of them keeps a
// condition of its own about these things.
#include <array>
#include <span>
#include <string_view>

#include "common/kinds.hpp"
#include "platform/particles/one_shot.hpp"
#include "platform/runtime/game.hpp"
#include "platform/runtime/kind_decl.hpp"
#include "platform/util/geom.hpp"

namespace game {

// When a rule is open: always, while the creature lives (the snake with all its segments, the
// predator while not stunned), or while the sting holds nothing.
enum class Gate { Always, Alive, NotHolding };

// Where a hunter looks for its prey: around the first instance of its own kind, ranked by `near`,
// or around itself, the nearest by position.
enum class Centre { Lead, Self };

// One kind of prey: ranks 1 to `ranks` of it, each pulled toward with `impulse`, the last with
// `lastImpulse` (where that differs).
struct PreyRow {
    rt::KindName kind{};
    int ranks = 1;
    double impulse = 0;
    double lastImpulse = 0;  // 0: the same as the others
};

// How the level is lost to a creature.
enum class Loss {
    None,
    StoneTimer,  // 120 frames after its last stoning contact, unless something could cure the stone
    Caught,      // 180 frames after the sundew's mouth closes on a movable body
    Holding,     // once a tentacle tip has held a catch for 240 frames
};

struct CreatureRow {
    rt::KindName kind{};
    // The hunting rule.
    std::array<PreyRow, 7> prey{};
    int preyCount = 0;
    Centre centre = Centre::Lead;
    double range = 0;  // px between the boxes, strictly below
    std::string_view huntSound{};
    Gate huntGate = Gate::Always;
    // The stoning rule: a flash and sound, and the failure timer.
    bool stones = false;
    Gate flashGate = Gate::Always;
    Gate timerGate = Gate::Always;
    // The eating rule.
    std::array<rt::KindName, 3> eats{};
    Gate eatGate = Gate::Always;
    // Frames from a flame shot to its burnt end; 0: it does not burn.
    int burnFrames = 0;
    Loss loss = Loss::None;
    int lossFrames = 0;

    std::span<const PreyRow> preyRows() const { return {prey.data(), static_cast<size_t>(preyCount)}; }
    bool eatsKind(rt::KindName k) const;
};

// What hurts a creature on touch, and how.
enum class Hurt {
    Dies,      // a snake head: fireworks and a hard shake, and it goes
    Removed,   // the laser beam: it goes
    Frozen,    // the freezing ball: a frozen bug stands in its place
    Hammered,  // the hammer head moving faster than 0.2: an orange blast, and it goes
    Smoked,    // the cannon-ball escort: grey smoke, and it goes
    Stunned,   // the freeze shot: 1800 frames without hunting or eating
};

struct HurtRow {
    rt::KindName victim;  // a kind, or the family `snake_collision` for all its members
    rt::KindName cause;
    Hurt hurt;
};

// Every creature's row, and the row of one kind (nullptr for a kind without one).
std::span<const CreatureRow> creatureRows();
const CreatureRow* creatureRow(rt::KindName kind);
// Every touch that hurts a creature.
std::span<const HurtRow> hurtRows();

inline constexpr int kStoneFailFrames = 120;
inline constexpr int kCaughtFailFrames = 180;
inline constexpr int kHoldingFailFrames = 240;
inline constexpr int kStunFrames = 1800;
inline constexpr double kFlameReach = 1;
inline constexpr double kHammerSpeed = 0.2;

// --- the shared rules, acting on one creature

// Whether a gate of the creature is open now, by its `alive` and `catch` values.
bool gateOpen(Gate g, double alive, double holding);

// The hunting rule with the creature's row: impulses on itself toward each prey within range, and
// the hunting sound while it hunts. False when it gave no impulse.
bool hunt(rt::Instance& self, const CreatureRow& row, bool open);

// The stoning rule, run by the creature when a square, circle or triangle touches it.
void stoneContact(rt::Instance& self, const CreatureRow& row, bool flashOpen, bool timerOpen);

// The eating rule, run by the creature when a kind it eats touches it. A piece already gone in
// this contact leaves nothing to eat.
void eat(rt::Instance& self, rt::Instance& food, rt::KindName foodKind);

// Loses the level at (x, y): the level-lost overlay, unless one already shows. The sounds stop
// first, so the overlay's own sound is heard.
void loseLevel(double x, double y);

// Burning: a flame shot within reach sets `fire` and the burn timer (timer 0); while burning the
// flames show. Call each frame.
void burnCheck(rt::Instance& self, double& fire, int burnFrames);
// The burnt end: fireworks, the sound, a shake, the effect slot released, and it goes.
void burntEnd(rt::Instance& self);

// One-shot effects at an instance.
void effectAt(const rt::Instance& at, rt::OneShotKind kind, double size, int colourBgr);

// --- the creatures' common part

// What every creature with a row shares: its burning, its failure timer, and its answers to the
// stoning, eating and hurting touches of the tables above.
struct Creature : rt::Instance {
    explicit Creature(const CreatureRow* r) : row(r) {}
    const CreatureRow* row;
    double fire = 0;   // 1 once a flame shot has set it burning
    double alive = 1;  // 0: the snake has lost a segment, or the predator is stunned

    void onTimer0() override { burntEnd(*this); }  // the burnt end
    void onTimer1() override { loseLevel(x, y); }  // the failure timer
    void onRoomEnd() override;

    void stone(rt::Instance& shape);
    void eatFood(rt::Instance& food);
    void dies(rt::Instance& head);
    void lasered(rt::Instance& beam);
    void frozen(rt::Instance& ball);
    void hammered(rt::Instance& head);
    void smoked(rt::Instance& escort);
    virtual void stunned(rt::Instance&) {}
    // Releases the effect slot, then goes.
    void remove();
};

using CreatureTouch = void (Creature::*)(rt::Instance&);
CreatureTouch hurtHandler(Hurt h);

// Declares a creature kind's touches from the tables: its stoning and eating rules (when its row
// has them) and every hurt whose victim is this kind.
template <class T>
rt::KindDecl<T>& declareCreature(rt::KindDecl<T>& k, rt::KindName self) {
    if (const CreatureRow* row = creatureRow(self)) {
        if (row->stones)
            for (rt::KindName shape : {kind::block, kind::circle, kind::triangle})
                k.touch(shape, &Creature::stone);
        for (rt::KindName food : row->eats)
            if (food) k.touch(food, &Creature::eatFood);
    }
    for (const HurtRow& h : hurtRows())
        if (h.victim.slot == self.slot) k.touch(h.cause, hurtHandler(h.hurt));
    return k;
}

}  // namespace game
