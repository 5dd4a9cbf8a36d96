#include "screens/register.hpp"

#include <string>

#include "screens/chapters.hpp"
#include "screens/level_buttons.hpp"
#include "screens/map_scroll.hpp"
#include "screens/room_start.hpp"
#include "screens/selection.hpp"
#include "screens/sound_switch.hpp"

namespace game {

void registerScreens(rt::Registry& r) {
    r.kind<FxButton>("fx_button");
    r.kind<MenuMusic>("menu_music");
    r.kind<MapGet>("map_get");
    r.family<LevelParent>("level_parent");
    for (int n = 0; n <= kLastLevel; ++n) r.kind<LevelButton>("O_L_" + std::to_string(n), "level_parent", n);
    r.kind<MouseView>("mouse_view");
    r.kind<ViewControl>("view_control");
    r.kind<Prv>("prv");
    r.kind<PrvMenu>("prv_menu");
    registerChapters(r);
}

void registerScreensRoomScripts(rt::Game& g) {
    registerRoomStart(g);
}

}  // namespace game
