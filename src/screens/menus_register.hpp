#pragma once
#include "platform/runtime/game.hpp"

namespace game {

// The intro, main menu, pause panel, end screen and map decorations.
void registerScreenMenus(rt::Registry& r);
void registerScreenMenusRoomStartCode(rt::Game& g);

}  // namespace game
