#pragma once
// The random bonuses that turn up during a level (the level controller's spawn schedule decides when
// and where): the galaxy and stinky marks that ride on one shape, the gravity star and its
// weightless period, the crystal that pays while it stays free, the surprise box, and the builder
// pieces that join into one block for a square base.
#include <string>

#include "common/globals.hpp"
#include "platform/runtime/game.hpp"
#include "play/shapes.hpp"

namespace game {

// Lifetimes at 60 frames a second.
inline constexpr int kMarkLife = 15 * 60;
inline constexpr int kGravityStarLife = 15 * 60;
inline constexpr int kCristalLife = 15 * 60;
inline constexpr int kSurpriseLife = 12 * 60;
inline constexpr int kWeightlessFrames = 10 * 60;

// What the galaxy mark and the stinky mark differ in.
struct MarkRow {
    rt::KindName kind;
    const char* soundIn;
    const char* soundOut;  // at expiry
    void (*preset)(rt::Instance&);
    rt::KindName popUp;  // made where the shape was last seen: it pays
    double Globals::*counter;
};

// `bonus_maker` (galaxy) and `stinky`: follows one shape; when that shape is gone, for whatever
// reason, its pop-up pays (+10 or -20); after 15 s it goes without pay.
struct Mark : rt::Instance {
    explicit Mark(const MarkRow* r) : row(r) {}
    const MarkRow* row;
    rt::InstanceRef random_id;  // the followed member of `dynamic_parent`, or none
    void onCreate() override;
    void onStep() override;
    void onTimer0() override;
};

// `gravity_star`: the finger pushes or pulls it whatever the lock; in a triangle base it pays +5 and
// starts a weightless period.
struct GravityStar : rt::Instance {
    void onCreate() override;
    void onStep() override;
    void onTimer0() override;
    void goal(rt::Instance& base);
};

// `gravity_napis`: the star's caption, sparkling for 40 frames.
struct GravityNapis : rt::Instance {
    void onCreate() override;
    void onStep() override;
    void onTimer0() override;
};

// `gravity_star_counter`: ten seconds without gravity, then (0, 10) again and 45 frames to go. While
// a second one's period runs, gravity waits for the later end.
struct GravityStarCounter : rt::Instance {
    void onCreate() override;
    void onStep() override;
    void onTimer0() override;
    void onTimer1() override;
};

// `cristal`: pays 4 for every 30 frames it stays free; breaks on a fixed wall, a shape or a stone.
struct Cristal : rt::Instance {
    double counter = 0;  // frames since the last payment
    void onCreate() override;
    void onStep() override;
    void onTimer0() override;
    void onDraw() override;
    void crush(rt::Instance& other);
    void breakUp();
};

// `suprise`: the first shape to touch it opens it; one outcome of a roll, its text for 90 frames.
struct Suprise : rt::Instance {
    double on = 1;     // 1 until opened
    std::string text;  // the outcome's text, "" until then
    void onCreate() override;
    void onStep() override;
    void onTimer0() override;
    void onTimer1() override;
    void onDraw() override;
    void open(rt::Instance& shape);
};
// Carries out an opened box's outcome for the rolls r (0..11) and, for r = 11, s (0..5).
void surpriseOutcome(Suprise& box, int r, int s);

// The builder pieces: `black1` .. `black4` (number 1 to 4), `black_double1`, `black_double2`,
// `black_triple` and `black_four` (number 0). They move under the finger like any movable body and
// join where two touch; the four-piece block pays in a square base.
struct BuilderPiece : MobileParent {
    BuilderPiece(int number, int lifetime) : number(number), lifetime(lifetime) {}
    int number;
    int lifetime;
    void onCreate() override { timer[0] = lifetime; }
    void onTimer0() override { destroy(); }
    void joinSingle(rt::Instance& other);
    void joinDouble(rt::Instance& other);
    void joinTriple(rt::Instance& other);
    void joinDoubles(rt::Instance& other);
    void deliver(rt::Instance& base);
};

void registerBonuses(rt::Registry& r);

}  // namespace game
