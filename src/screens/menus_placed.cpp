/*
 * Screen objects that keep no state beyond their own fields and reach the rooms and the save file
 * through the runtime. The arrow turns a press into a move along the room order. The two score
 * displays differ in when they read: the list loads its values once at creation and draws from
 * that copy, while the total opens the save at each drawing.
 */
#include "screens/menus_placed.hpp"

#include <string>

#include "common/kinds.hpp"
#include "common/save_keys.hpp"
#include "platform/util/geom.hpp"
#include "screens/menus_common.hpp"

namespace game {

void RoomArrow::onCreate() {
    // The delay is counted in steps: at a room speed of 60 the arrow goes after 120.
    timer[0] = 2 * rt::game().roomSpeed();
}

void RoomArrow::onTimer0() {
    destroy();
}

void RoomArrow::onBackHold() {
    rt::game().goTo("menu");
}

void RoomArrow::onPress() {
    const auto& order = rt::game().rooms().order();
    int i = rt::game().rooms().indexOf(rt::game().roomName());
    // With five rooms, index 4 and step 1 give 5, which equals the size and is refused below.
    int to = i + step;
    // A room outside the order, or a step past either end, stays where it is.
    if (i < 0 || to < 0 || to >= static_cast<int>(order.size())) return;
    if (step < 0)
        rt::game().gotoPrev();
    else
        rt::game().gotoNext();
}

void HighScore::onCreate() {
    auto s = rt::save().open();
    // Keys count from 1 and the array from 0. A level without a stored score shows 0, and a score
    // saved later does not reach this list.
    for (int k = 1; k <= kLines; ++k)
        scores[static_cast<size_t>(k - 1)] = s.readReal(save::Score, save::keyL(k), 0);
}

void HighScore::onDraw() {
    rt::TextStyle st;
    st.corners = {rt::Colour::Black, rt::Colour::Black, rt::Colour::Black, rt::Colour::Black};
    for (int k = 1; k <= kLines; ++k)
        rt::draw().text("font0",
                        "Level_" + std::to_string(k) + ":  " + rt::fmtNum(scores[static_cast<size_t>(k - 1)]),
                        340, 64 + 30 * (k - 1), st);
}

void AllScore::onDrawGui() {
    double v = 0;
    {
        // The inner block ends the save handle's life before any drawing starts.
        auto s = rt::save().open();
        v = s.readReal(save::Score, save::Allscore, 0);
    }
    rt::TextStyle st;
    st.xs = st.ys = 2;
    st.wrapW = 610;
    st.sep = 35;
    rt::Colour g = rt::Colour::fromBgr(colour::green);
    st.corners = {g, g, g, g};
    rt::draw().text("font0", "YOUR SCORE: " + rt::fmtNum(v), 0, 0, st);
}

void registerMenusPlaced(rt::Registry& r) {
    r.kind<RoomArrow>(kind::prev_room_arrow, "", -1);
    r.kind<RoomArrow>(kind::next_room_arrow, "", 1);
    r.kind<HighScore>(kind::high_score);
    r.kind<AllScore>(kind::all_score);
}

}  // namespace game
