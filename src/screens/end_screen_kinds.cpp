/*
 * Runs the closing screen in two steps, each set off by a release: the caption creates the sign,
 * and the sign then changes the room. Both kinds read the same input state, so the sign remembers
 * the frame of its creation to tell the two releases apart. The caption starts two particle
 * effects and must end both with the room.
 */
#include "screens/end_screen_kinds.hpp"

#include "common/kinds.hpp"
#include "common/services.hpp"
#include "screens/menus_common.hpp"

namespace game {

namespace {
// The caption's bottom-left corner flickers through these.
constexpr int kFlicker[] = {colour::black,  colour::red,    colour::green, colour::aqua,
                            colour::purple, colour::orange, colour::blue,  colour::teal};
}  // namespace

void EndGame1::onCreate() {
    partStart(*this);
    partStart2(*this);
}

void EndGame1::onStep() {
    partMapEnd(*this);
    // The existence test keeps later releases from stacking further signs; particles go on either
    // way.
    if (!rt::exists(kind::end_game3) && rt::input().released()) rt::create(kind::end_game3, x + 160, y - 60);
}

void EndGame1::onRoomEnd() {
    partEnd(*this);
    partEnd2(*this);
}

void EndGame1::onDraw() {
    rt::TextStyle st;
    st.xs = st.ys = 1.6;
    st.wrapW = 390;
    st.sep = 50;
    st.alpha = alpha;
    // Drawn anew on each draw call, so only this corner changes while the other three hold.
    int last = kFlicker[rt::rng().irandom(0, static_cast<int>(std::size(kFlicker)) - 1)];
    st.corners = {rt::Colour::fromBgr(colour::red), rt::Colour::Black, rt::Colour::Black,
                  rt::Colour::fromBgr(last)};
    rt::draw().text("font0", "CONGRATULATIONS!!!", x, y, st);
}

void EndGame3::onCreate() {
    xscale = yscale = 0.6;
    bornFrame = rt::game().frame();
}

void EndGame3::onStep() {
    // A sign created in frame 200 ignores the release of frame 200 and accepts one from 201 on.
    // The flag limits the room change to one request.
    if (left || rt::game().frame() <= bornFrame || !rt::input().released()) return;
    left = true;
    rt::game().goTo("menu");
}

void EndGame3::onDraw() {
    rt::draw().self(*this);
    rt::TextStyle st;
    st.xs = st.ys = 0.5;
    st.wrapW = 150;
    st.sep = 50;
    st.alpha = alpha;
    st.corners = {rt::Colour::Black, rt::Colour::Black, rt::Colour::Black, rt::Colour::Black};
    rt::draw().text("font0", "NEW LEVELS SOON!", x - 30, y - 40, st);
}

void registerEndScreen(rt::Registry& r) {
    r.kind<EndGame1>(kind::end_game1);
    r.kind<EndGame3>(kind::end_game3);
}

}  // namespace game
