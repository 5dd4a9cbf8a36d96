/*
 * Declares the entry points for registering play kinds and room start code.
 */
#pragma once
#include "platform/runtime/game.hpp"

namespace game {

void registerPlay(rt::Registry& r);
void registerPlayRoomStartCode(rt::Game& g);

}  // namespace game
