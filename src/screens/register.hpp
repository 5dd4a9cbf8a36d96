#pragma once
#include "platform/runtime/game.hpp"

namespace game {

void registerScreens(rt::Registry& r);
void registerScreensRoomScripts(rt::Game& g);

}  // namespace game
