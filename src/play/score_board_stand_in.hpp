#pragma once
// STAND-IN: the score board work replaces this file. Until then `point_counter` and
// `point_counter_effects` are bare kinds, so the level controller can end a level and anything that
// waits for the level end (the existence of `point_counter`) sees it.
#include "platform/runtime/game.hpp"

namespace game {

struct PointCounterStandIn : rt::Instance {};
struct PointCounterEffectsStandIn : rt::Instance {
    void onDraw() override {}
};

// Registers the two stand-ins, each only if nothing has registered that kind yet.
void registerScoreBoardStandIn(rt::Registry& r);

}  // namespace game
