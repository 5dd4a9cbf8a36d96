#pragma once
#include "platform/runtime/game.hpp"

namespace game {

void registerEffects(rt::Registry& r);
void registerEffectsRoomStartCode(rt::Game& g);

}  // namespace game
