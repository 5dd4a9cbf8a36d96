#pragma once
#include "platform/runtime/game.hpp"

namespace game {

// The weapons: the cannon with its shots, and the laser.
void registerWeapons(rt::Registry& r);

}  // namespace game
