#include "screens/register.hpp"

namespace game {

void registerScreens(rt::Registry&) {}
void registerScreensRoomScripts(rt::Game&) {}

}  // namespace game
