#include "play/register.hpp"

namespace game {

void registerPlay(rt::Registry&) {}
void registerPlayRoomScripts(rt::Game&) {}

}  // namespace game
