/*
 * Gathers the registrations of all the screens behind two calls, one for kinds and one for room
 * start code. Each screen names its own kinds, so a new screen needs its call added here.
 */
#include "screens/register.hpp"

#include "screens/chapters.hpp"
#include "screens/decorations_map.hpp"
#include "screens/end_screen_kinds.hpp"
#include "screens/intro_screens.hpp"
#include "screens/level_buttons.hpp"
#include "screens/main_menu_kinds.hpp"
#include "screens/map_scroll.hpp"
#include "screens/menus_placed.hpp"
#include "screens/menus_room_start.hpp"
#include "screens/pause_panel.hpp"
#include "screens/room_start.hpp"
#include "screens/selection.hpp"
#include "screens/sound_switch.hpp"

namespace game {

void registerScreens(rt::Registry& r) {
    registerSoundSwitch(r);
    registerSelection(r);
    registerLevelButtons(r);
    registerMapScroll(r);
    registerChapters(r);
    registerIntro(r);
    registerMainMenu(r);
    registerPausePanel(r);
    registerEndScreen(r);
    registerMenusPlaced(r);
    registerDecorations(r);
}

void registerScreensRoomStartCode(rt::Game& g) {
    // The first covers the numbered level rooms and the first map, the second the rooms around
    // them. No room name occurs in both, so neither depends on the other's order.
    registerRoomStart(g);
    registerMenusRoomStart(g);
}

}  // namespace game
