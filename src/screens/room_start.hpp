#pragma once
// Start code of rooms, by name: each level room from `room_2` to `room_150` records in the save file
// that the player has reached it; the first level map plays its paper sound.
#include <string>
#include <vector>

#include "platform/runtime/game.hpp"

namespace game {

void registerRoomStart(rt::Game& g);

// The placed gates and machines of a room that lack the start value giving their direction: they
// would stand still. One message per instance, naming the file and the object.
std::vector<std::string> missingDirections(const rt::RoomDef& room);

}  // namespace game
