#pragma once
// The shapes the finger moves into their bases, their families, and their frozen and stoned forms.
// Every shape reacts by itself to what stands around it: the big bomb, the teleporter, creatures
// that turn it to stone, the freezing ball, fixed walls. While a room holds none of those kinds the
// reaction simply never happens. What each shape kind is and does by value is its row in
// play/shape_families.hpp.
#include <algorithm>

#include "common/kinds.hpp"
#include "platform/runtime/game.hpp"
#include "play/shape_families.hpp"

namespace game {

// `mobile_parent`: every body the finger moves under the lock "none". For members without an
// each-frame handler of their own: removed by a big bomb within 50 px while `bang` is 1.
struct MobileParent : rt::Instance {
    void onStep() override;
};

// `dynamic_parent`: the shapes. Its creation clears a pending shake request; its each-frame handler
// serves one with ±255 and fades a member near an eye; its timer 0 makes a pinned body active again.
// None of the nine shapes runs the family's each-frame handler, since each has its own.
struct DynamicParent : MobileParent {
    void onCreate() override;
    void onStep() override;
    void onTimer0() override;
};

// `frozen_parent` and `stoned_group`: no handlers of their own. Stoned forms are movable bodies
// (members of `mobile_parent`), so the finger can carry them to a stone machine; the finger cannot
// move frozen ones, which wait for a fire (or the magnetron) to reach them.
struct FrozenParent : rt::Instance {};
struct StonedGroup : MobileParent {};

// The square, circle and triangle, and the common part of every shape.
struct Shape : DynamicParent {
    explicit Shape(const ShapeFamilyRow* f) : family(f) {}
    const ShapeFamilyRow* family;
    double check = 0;  // 1 after a wall puff, until away from every fixed wall again
    // The speed going into this frame's physics step. Touch handlers run after the step, when a hit
    // has already bounced most of its speed away, so the wall reactions judge a hit by this.
    double speedIn = 0;
    // Set as it goes into its base: of the shapes removed this frame, a base scores only those.
    bool home = false;

    void onCreate() override { check = 0; }
    void onStep() override;  // big bomb, look, falls out, re-arm

    // Each-frame steps; the first two return true when the shape removed itself.
    void noteSpeed() { speedIn = phy().speed(); }
    double hitSpeed() { return std::max(speedIn, phy().speed()); }
    bool bigBomb();
    bool fallsOut();
    void look();
    void rearm();

    void goal(rt::Instance& base);
    void portal(rt::Instance& entry);
    void stoneIfAlive(rt::Instance& snakeHead);
    void stone(rt::Instance& creature);
    void freeze(rt::Instance& ball);
    void wallPuff(rt::Instance& wall);
};

// `block_big`: splits into four squares at its base.
struct BlockBig : Shape {
    using Shape::Shape;
    void split(rt::Instance& base);
};

// `green_ball`: a hard hit on a wall shakes the view on the next frame.
struct GreenBall : Shape {
    using Shape::Shape;
    double bam = 0;
    void onCreate() override { bam = 0; }
    void onStep() override;  // big bomb, look, falls out, wall shake
    void hardHit(rt::Instance& wall);
    void goalGreen(rt::Instance& base);
};

// `big_triangle`: kicks itself about, 455 and 855 in turn, every two seconds from its first second.
struct BigTriangle : Shape {
    using Shape::Shape;
    void onCreate() override { timer[0] = 60; }
    void onTimer0() override;
    void onTimer1() override;
    void kick(double strength);
};

// `big_ball`: releases a speed ball on each of three contact frames at its base.
struct BigBall : Shape {
    using Shape::Shape;
    double balls = 3;
    void onCreate() override { balls = 3; }
    void release(rt::Instance& base);
};

// `speed_ball`: a fire cell under it loses the level. It has no creation handler of its own.
struct SpeedBall : Shape {
    using Shape::Shape;
    void onCreate() override { DynamicParent::onCreate(); }
    void onStep() override;  // big bomb, look, fire
};

// `diamond`: holds the finger power off and answers a power of its own. No creation handler of its
// own, and the big bomb leaves it alone.
struct Diamond : Shape {
    using Shape::Shape;
    void onCreate() override { DynamicParent::onCreate(); }
    void onStep() override;  // can_move = 0, look, own power
    void arrive(rt::Instance& base);
};

// A frozen form: thaws into its live kind when a fire cell comes within 40 px.
// A frozen form also lies on the fixed walls as its live kind does.
struct FrozenForm : FrozenParent {
    explicit FrozenForm(const ShapeFamilyRow* f) : family(f) {}
    const ShapeFamilyRow* family;
    void onStep() override;
};

// A stoned form: cured by the stone machine, dissolved without points by an awake infected base.
struct StonedForm : StonedGroup {
    explicit StonedForm(const ShapeFamilyRow* f) : family(f) {}
    const ShapeFamilyRow* family;
    void cure(rt::Instance& machine);
    void dissolve(rt::Instance& infectedBase);
};

void registerShapes(rt::Registry& r);

}  // namespace game
