#pragma once
#include "platform/runtime/game.hpp"

namespace game {

// Every kind of the game, registered explicitly (static registrars get dropped from static
// libraries and hide their order). The app and the test harness call these.
void registerKinds(rt::Registry& r);
// Room start code, by room name.
void registerRoomStartCode(rt::Game& g);

}  // namespace game
