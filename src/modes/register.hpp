#pragma once
#include "platform/runtime/game.hpp"

namespace game {

// The bonus modes: their controllers, random boards and the gravity chamber.
void registerModes(rt::Registry& r);

}  // namespace game
