#pragma once
#include "platform/runtime/game.hpp"

namespace game {

// The wiring of every game folder: each folder's kinds, registered explicitly (static registrars get
// dropped from static libraries and hide their order), and each folder's room start code. The app
// and the test harness both call these, through the `app_wiring` library.
void registerKinds(rt::Registry& r);
// Room start code, by room name.
void registerRoomStartCode(rt::Game& g);

}  // namespace game
