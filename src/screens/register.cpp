#include "screens/register.hpp"
#include "common/kinds.hpp"

#include <string>

#include "screens/chapters.hpp"
#include "screens/level_buttons.hpp"
#include "screens/map_scroll.hpp"
#include "screens/room_start.hpp"
#include "screens/selection.hpp"
#include "screens/sound_switch.hpp"

namespace game {

void registerScreens(rt::Registry& r) {
    r.kind<FxButton>(kind::fx_button);
    r.kind<MenuMusic>(kind::menu_music);
    r.kind<MapGet>(kind::map_get);
    r.family<LevelParent>(kind::level_parent);
    for (int n = 0; n <= kLastLevel; ++n) r.kind<LevelButton>("O_L_" + std::to_string(n), kind::level_parent, n);
    r.kind<MouseView>(kind::mouse_view);
    r.kind<ViewControl>(kind::view_control);
    r.kind<Prv>(kind::prv);
    r.kind<PrvMenu>(kind::prv_menu);
    registerChapters(r);
}

void registerScreensRoomStartCode(rt::Game& g) {
    registerRoomStart(g);
}

}  // namespace game
