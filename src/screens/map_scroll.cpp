/*
 * Places the view of a level map and then hands it to the finger. MouseView starts at the centre
 * of the view, creates the drag control, jumps to the focus point one frame later and finally
 * releases the view and destroys itself. ViewControl stores the grabbed room point on press and
 * recomputes the view from it in each step until the release. The arrows are moved with the view
 * so that they seem fixed.
 */
#include "screens/map_scroll.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "common/kinds.hpp"
#include "screens/selection.hpp"

namespace game {

namespace {

struct FocusRow {
    std::string_view map;
    int milestone, target;
    double dx, dy;
};

// Rows are tried in order: the furthest milestone first.
constexpr std::array<FocusRow, 15> kFocus{{
    {"level_choose", 19, 29, 80, 80},
    {"level_choose", 14, 18, 80, -50},
    {"level_choose", 9, 12, -50, 50},
    {"level_choose2", 51, 59, 80, 80},
    {"level_choose2", 44, 46, 80, -50},
    {"level_choose2", 39, 39, -50, 90},
    {"level_choose3", 87, 91, 80, 80},
    {"level_choose3", 74, 82, 110, -150},
    {"level_choose3", 64, 71, -50, 90},
    {"level_choose4", 113, 124, 80, 80},
    {"level_choose4", 107, 111, 110, -150},
    {"level_choose4", 100, 100, -210, 250},
    {"level_choose5", 145, 145, 80, 80},
    {"level_choose5", 141, 141, 110, -150},
    {"level_choose5", 133, 133, -210, 250},
}};

std::string button(int n) {
    return "O_L_" + std::to_string(n);
}

void placeArrow(rt::Instance& arrow) {
    const rt::ViewState& v = rt::world().view0();
    // The offset is relative to the view: at view x 100 and width 800 the arrow stands at 100 +
    // 200 - 120 = 180.
    arrow.x = v.pos.x + v.size.x / 4 - 120;
    arrow.y = v.pos.y + v.size.y / 4 - 80;
}

}  // namespace

// If button 19 on level_choose is locked but 14 is open, the second row wins and the focus is
// button 18 plus (80, -50). A row with either button absent is skipped.
std::optional<rt::Vec2> firstFocus(std::string_view room) {
    for (const FocusRow& row : kFocus) {
        if (row.map != room) continue;
        rt::Instance* milestone = rt::first(rt::KindRef::named(button(row.milestone)));
        rt::Instance* target = rt::first(rt::KindRef::named(button(row.target)));
        if (milestone && target && shownFrame(*milestone) == 0)
            return rt::Vec2{target->x + row.dx, target->y + row.dy};
    }
    return std::nullopt;
}

rt::Vec2 dragView(rt::Vec2 grab, rt::Vec2 fingerRoom, rt::Vec2 viewPos, rt::Vec2 viewSize,
                  rt::Vec2 roomSize) {
    // The finger's place on the screen is its room position less the view's. With grab (500, 300),
    // finger (450, 300) and view (200, 100) it is (250, 200), so the view moves to (250, 100) and
    // the grabbed point lies under the finger again.
    rt::Vec2 screen = fingerRoom - viewPos;
    rt::Vec2 p = grab - screen;
    // The inner max keeps the upper bound from falling below 0, as std::clamp requires the bounds
    // in order.
    p.x = std::clamp(p.x, 0.0, std::max(0.0, roomSize.x - viewSize.x));
    p.y = std::clamp(p.y, 0.0, std::max(0.0, roomSize.y - viewSize.y));
    return p;
}

void MouseView::onCreate() {
    const rt::ViewState& v = rt::world().view0();
    x = v.pos.x + v.size.x / 2;
    y = v.pos.y + v.size.y / 2;
    timer[0] = 1;
    timer[1] = 10;
    rt::create(kind::view_control, x, y);
}

void MouseView::onTimer0() {
    if (auto p = firstFocus(rt::game().roomName())) x = p->x, y = p->y;
}

void MouseView::onTimer1() {
    // Ends the following of a target, so that the positions written by ViewControl are the ones
    // that hold.
    rt::world().view0().follow = {};
    destroy();
}

void ViewControl::onGlobalPress() {
    dragging = 1;
    // Stored once per press and kept for the whole drag; updating it on the way would lose the
    // grabbed point.
    drag_x = rt::input().touch().x;
    drag_y = rt::input().touch().y;
}

void ViewControl::onGlobalRelease() {
    dragging = 0;
}

void ViewControl::onStep() {
    if (dragging != 1) return;
    rt::ViewState& v = rt::world().view0();
    const rt::RoomDef& room = rt::game().room();
    v.pos = dragView({drag_x, drag_y}, rt::input().touch(), v.pos, v.size,
                     {static_cast<double>(room.width), static_cast<double>(room.height)});
}

void Prv::onStep() {
    placeArrow(*this);
}

void Prv::onRelease() {
    if (claimEntry()) rt::game().goTo("chapters");
}

void PrvMenu::onRelease() {
    // Only the release differs from Prv; the inherited step still places this arrow.
    if (claimEntry()) rt::game().goTo("menu");
}

void registerMapScroll(rt::Registry& r) {
    r.kind<MouseView>(kind::mouse_view);
    r.kind<ViewControl>(kind::view_control)
        .field("dragging", &ViewControl::dragging)
        .field("drag_x", &ViewControl::drag_x)
        .field("drag_y", &ViewControl::drag_y);
    r.kind<Prv>(kind::prv);
    r.kind<PrvMenu>(kind::prv_menu);
}

}  // namespace game
