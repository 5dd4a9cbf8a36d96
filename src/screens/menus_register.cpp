#include "screens/menus_register.hpp"

namespace game {

void registerScreenMenus(rt::Registry&) {}
void registerScreenMenusRoomScripts(rt::Game&) {}

}  // namespace game
