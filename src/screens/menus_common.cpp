/*
 * Helpers that act at once on live instances. The removals run over a kind through rt::with, and
 * the underline only draws its stroke and arms timer 0, so what a button finally does lies in its
 * own onTimer0.
 */
#include "screens/menus_common.hpp"

#include <array>

#include "common/kinds.hpp"
#include "common/services.hpp"

namespace game::menus {

void destroyAll(rt::KindRef kind) {
    rt::with(kind, [](rt::Instance& i) { i.destroy(); });
}

void underline(rt::Instance& button, double xscale) {
    rt::Instance& u = rt::create(kind::podkresl1, button.x, button.y);
    // Only the width is replaced; the height keeps the 2.3 that the stroke gives itself.
    u.xscale = xscale;
    button.timer[0] = kActDelay;
}

void closePanel() {
    rt::with(kind::game_options, [](rt::Instance& panel) {
        partEnd(panel);
        panel.destroy();
    });
}

bool isModeRoom(std::string_view room) {
    constexpr std::array<std::string_view, 4> kModes = {"random_playground", "cannon_arena", "bugs_defence",
                                                        "gravity_chamber"};
    for (std::string_view m : kModes)
        if (m == room) return true;
    return false;
}

}  // namespace game::menus
