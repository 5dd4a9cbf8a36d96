/*
 * Implements the wallet, text and view helpers that the shop's other code calls. The balance lives
 * in the globals and is mirrored to the save file; the drawing and grouping helpers keep no state
 * of their own.
 */
#include "shop/shop_common.hpp"

#include "common/save_keys.hpp"
#include "common/services.hpp"

namespace game::shop {

double readPencils() {
    auto s = rt::save().open();
    // A save without this key gives a balance of 0.
    G().pencils = s.readReal(save::POINTS, save::PENCILS, 0);
    return G().pencils;
}

double readFinalPoints() {
    auto s = rt::save().open();
    G().final_points = s.readReal(save::POINTS, save::FINAL, 0);
    return G().final_points;
}

void changePencils(double by) {
    // There is no floor at zero, so test the balance before passing a negative amount.
    G().pencils += by;
    auto s = rt::save().open();
    s.writeReal(save::POINTS, save::PENCILS, G().pencils);
}

void burstCounters() {
    for (rt::KindName k : {kind::pencil, kind::pencil_number, kind::pencil_number_menu})
        rt::with(k, [](rt::Instance& c) { partPencilBuy(c); });
}

void drawText(const std::string& text, double x, double y, double scale, rt::Colour c, double wrap,
              double sep, double angle, double alpha) {
    rt::TextStyle st;
    st.xs = st.ys = scale;
    st.corners.fill(c);
    st.wrapW = wrap;
    st.sep = sep;
    st.angleCcw = angle;
    st.alpha = alpha;
    rt::draw().text("font0", text, x, y, st);
}

void drawRefusal(const std::string& text, double x, double y, double scale) {
    rt::TextStyle st;
    st.xs = st.ys = scale;
    rt::Vec2 size = rt::draw().textSize("font0", text, st);
    // Centres the text on (x, y): a 200 by 40 text at (500, 300) starts at (400, 280), and its
    // ellipse spans 370 to 630 and 260 to 340.
    double l = x - size.x / 2, t = y - size.y / 2;
    rt::draw().ellipse(l - 30, t - 20, l + size.x + 30, t + size.y + 20, colours::red, colours::yellow, 0.6,
                       false);
    drawText(text, l, t, scale, colours::black);
}

rt::Vec2 viewCentre() {
    const rt::ViewState& v = rt::world().view0();
    // In room coordinates: a 1024 by 768 view at (100, 0) gives (612, 384).
    return v.pos + v.size * 0.5;
}

rt::Vec2 viewQuarter() {
    const rt::ViewState& v = rt::world().view0();
    return v.pos + v.size * 0.25;
}

void activateAll(std::initializer_list<rt::KindName> kinds) {
    for (rt::KindName k : kinds) rt::world().activate(k);
}

void deactivateAll(std::initializer_list<rt::KindName> kinds) {
    for (rt::KindName k : kinds) rt::world().deactivate(k);
}

void destroyAll(rt::KindRef kind) {
    rt::with(kind, [](rt::Instance& i) { i.destroy(); });
}

void destroyAll(std::initializer_list<rt::KindName> kinds) {
    for (rt::KindName k : kinds) destroyAll(k);
}

bool pressedOutside(const rt::Instance& self) {
    // True just on the frame the press begins, unlike heldOutside, which also catches a finger
    // that slides off.
    return rt::input().pressed() && !self.maskHolds(rt::input().touch());
}

bool heldOutside(const rt::Instance& self) {
    return rt::input().held() && !self.maskHolds(rt::input().touch());
}

}  // namespace game::shop
