#pragma once
// The bases: one per shape kind. A base scores every shape of its kind that touches it, feeds the
// combo windows of squares, triangles and circles, raises its mascot's cheer flag, pays the
// last-shape bonus, and leaves once no shape of its kind (in any form) has been there for 10 frames.
// How each base pays is its shape family's row (play/shape_families.hpp).
#include "platform/runtime/game.hpp"
#include "play/shape_families.hpp"

namespace game {

struct Base : rt::Instance {
    explicit Base(const ShapeFamilyRow* f) : family(f), row(&f->base) {}
    const ShapeFamilyRow* family;
    const BaseRow* row;
    double last = 0;        // 1 while exactly one live shape of its kind exists
    double end_timer = 0;   // frames counted without any shape of its kind
    double shake = 0;       // goal shake frames still to come
    double last_count = 0;  // the big-ball base: contact frames counted while the ball was the last
    double last_ready = 0;  // the big-ball base: two were counted, every later contact pays

    void onCreate() override;
    void onStep() override;
    void goal(rt::Instance& shape);
    void lastShapeBonus();
    void popUp(GoalPay pay);
};

void registerBases(rt::Registry& r);

}  // namespace game
