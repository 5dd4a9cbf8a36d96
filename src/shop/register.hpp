#pragma once
#include "platform/runtime/game.hpp"

namespace game {

void registerShop(rt::Registry& r);
void registerShopRoomScripts(rt::Game& g);

}  // namespace game
