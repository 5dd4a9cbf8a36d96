#pragma once
// Texts that stand near the screen's edges (the level label and score line at the bottom, the
// crystal's warning) keep the place the game gives them and shrink, never grow, until their box
// ends inside the 1024 x 768 screen.
#include <algorithm>
#include <string_view>

#include "platform/runtime/game.hpp"

namespace game {

inline constexpr double kScreenW = 1024, kScreenH = 768;
inline constexpr double kScreenMargin = 4;  // px kept clear of the edge

// Scales the style down so that the text drawn at room point (x, y) fits inside the screen.
inline void fitOnScreen(rt::TextStyle& st, std::string_view font, std::string_view text, double x, double y) {
    rt::Vec2 size = rt::draw().textSize(font, text, st);
    // A line pitch below the font's height still draws whole glyphs: measure the taller of the two.
    rt::TextStyle tall = st;
    tall.sep = -1;
    size.y = std::max(size.y, rt::draw().textSize(font, text, tall).y);
    if (size.x <= 0 || size.y <= 0) return;
    rt::Vec2 at{x - rt::world().view0().pos.x, y - rt::world().view0().pos.y};
    double k =
        std::min((kScreenW - kScreenMargin - at.x) / size.x, (kScreenH - kScreenMargin - at.y) / size.y);
    if (k >= 1 || k <= 0) return;
    st.xs *= k;
    st.ys *= k;
}

}  // namespace game
