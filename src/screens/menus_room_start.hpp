#pragma once
// Start code of the rooms outside the levels and maps: the intro reseeds the random numbers, the
// story starts the tutorial music and the tutorial stops it, each mode room clears its last result,
// the shop makes its finger follower.
#include "platform/runtime/game.hpp"

namespace game {

void registerMenusRoomStart(rt::Game& g);

}  // namespace game
