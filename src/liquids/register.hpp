#pragma once
#include "platform/runtime/game.hpp"

namespace game {

// The liquids: the water switch, the liquid tap and the steel-ball balloon. Registered after level
// play, whose families they name.
void registerLiquids(rt::Registry& r);

}  // namespace game
