#pragma once
// Force helpers for the level elements: a step toward a point, the bomb blasts, and the magnet
// pull and push. Each acts at once, inside the caller's handler, and keeps nothing between calls.
#include <array>

#include "platform/runtime/game.hpp"

namespace game {

// Moves the caller's body exactly `step` px toward (tx, ty), past the point when it is nearer; no
// move when the body stands on it. The speed is not changed.
void phyMove(rt::Instance& self, double tx, double ty, double step);

// The blast of a bomb: the 13 members of `mobile_parent` nearest to the bomb, each taken once, that
// lie less than `radius` px from it get an impulse of strength / 2 applied at the bomb: the four
// nearest in a random direction, the others straight away from it.
void pushOut(rt::Instance& bomb, double radius, double strength);
// The same blast on the instances of one kind (loose bricks) instead of `mobile_parent`.
void pushOutExt(rt::Instance& bomb, double radius, double strength, rt::KindRef kind);

// The nine targets a magnet caller chose with `near` just before the call (`object`, `object1` ..
// `object8`, nearest first); an empty one is skipped.
using MagnetTargets = std::array<rt::InstanceRef, 9>;
// Each target within 100 px of the nearest `magnetron` gets 30 toward the first magnetron, applied
// there; a target named twice is pulled twice.
void magnetPull(const MagnetTargets& targets);
// Each target within 80 px of the nearest `push_head` gets 140 away from the first one, applied
// there; the k-th only while at least k members of `mobile_parent` exist.
void magnetPush(const MagnetTargets& targets);

}  // namespace game
