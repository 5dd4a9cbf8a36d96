#pragma once
#include "platform/runtime/game.hpp"

namespace game {

void registerPlay(rt::Registry& r);
void registerPlayRoomScripts(rt::Game& g);

}  // namespace game
