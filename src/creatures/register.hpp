#pragma once
#include "platform/runtime/game.hpp"

namespace game {

// The creatures: the red bug and the stone machine, the predator and the snake monster, the
// carnivorous plants and the jellyfish. Registered after level play, the mechanisms and the
// hazards, whose families they name.
void registerCreatures(rt::Registry& r);

}  // namespace game
