/*
 * Two entry points for the screens: their kinds, and their room start code.
 */
#pragma once
#include "platform/runtime/game.hpp"

namespace game {

void registerScreens(rt::Registry& r);
void registerScreensRoomStartCode(rt::Game& g);

}  // namespace game
