/*
 * Passes one registry through the menu screens' own registration functions, and the game through
 * their room start code. registerScreens makes these same six calls, so running both on one
 * registry registers the kinds twice.
 */
#include "screens/menus_register.hpp"

#include "screens/decorations_map.hpp"
#include "screens/end_screen_kinds.hpp"
#include "screens/intro_screens.hpp"
#include "screens/main_menu_kinds.hpp"
#include "screens/menus_placed.hpp"
#include "screens/menus_room_start.hpp"
#include "screens/pause_panel.hpp"

namespace game {

void registerScreenMenus(rt::Registry& r) {
    registerIntro(r);
    registerMainMenu(r);
    registerPausePanel(r);
    registerEndScreen(r);
    registerMenusPlaced(r);
    registerDecorations(r);
}

void registerScreenMenusRoomStartCode(rt::Game& g) {
    registerMenusRoomStart(g);
}

}  // namespace game
