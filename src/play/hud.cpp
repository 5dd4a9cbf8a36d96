/*
 * Draws and times what lies over a level, with step handlers and timers advancing the state that
 * the draw handlers show. FadeOut, Fade and Fail share drawVeil, which works through the global
 * draw state. FadeOut stills the room and must wake it again, Fade leads to the next room, and
 * Fail restarts the current one. MenuMaker and PowerMenu both lead to the same options kind.
 */
#include "play/hud.hpp"

#include <algorithm>

#include "common/kinds.hpp"
#include "common/screen_text.hpp"
#include "common/services.hpp"
#include "play/play_common.hpp"
#include "play/shake.hpp"

namespace game {

namespace {

rt::TextStyle styled(double scale, rt::Colour c) {
    rt::TextStyle st;
    st.xs = st.ys = scale;
    st.wrapW = 610;
    st.sep = 35;
    st.corners = {c, c, c, c};
    return st;
}

// The caption's colours, one drawn anew every frame.
constexpr int kCaptionColours[] = {16776960,       colour::black, colour::blue, colour::red,
                                   colour::yellow, colour::green, 16711935,     colour::navy};

}  // namespace

void drawVeil(rt::Colour c, double alpha) {
    rt::Draw& d = rt::draw();
    d.setColour(c);
    // FadeOut starts at 2.5 and Fade climbs to 1.3, so the excess over 1 only prolongs the solid
    // white.
    d.setAlpha(std::min(alpha, 1.0));
    // The veil covers the screen wherever the view stands.
    d.setScreenSpace(true);
    d.rect(0, 0, 1024, 768, d.colour(), d.alpha(), false);
    d.setScreenSpace(false);
}

void MapNumber::onDraw() {
    rt::TextStyle st = styled(1, rt::Colour::fromBgr(colour::green));
    fitOnScreen(st, "font0", rt::game().roomName(), 0, 740);
    rt::draw().text("font0", rt::game().roomName(), 0, 740, st);
}

void MapNumberEnter::onCreate() {
    // Chosen now but kept, because the voice is not played until growth frame 29.
    sound = "snd_caption_voice_" + std::to_string(rt::rng(rt::RngStream::looks).irandom(1, 6));
    partStart(*this);
    size = 0.1;
    growth = 0;
}

void MapNumberEnter::onStep() {
    partMapNumber(*this);
    ++growth;
    size += 0.1;
    if (growth <= 20) {  // sizes 0.2 to 2.1: below 2.2
        G().shaked = 1;
        screenShake(-45, 45);
    }
    if (growth >= 59) {  // size 6
        partEnd(*this);
        destroy();
    }
    // Equality lets the voice start once; fxOn is asked at this frame, not at creation.
    if (growth == 29 && fxOn()) rt::audio().play(sound, 12, false);  // size 3
}

void MapNumberEnter::onDraw() {
    // irandom includes both ends, so eight colours need an upper bound of 7.
    int pick = rt::rng(rt::RngStream::looks).irandom(0, static_cast<int>(std::size(kCaptionColours)) - 1);
    rt::draw().text("font0", rt::game().roomName(), x, y,
                    styled(size, rt::Colour::fromBgr(kCaptionColours[pick])));
}

void FadeOut::onStep() {
    // Repeated each step, so instances that became active since the last one are stilled too.
    rt::world().deactivateAll(this);
    // Quarters are exact in binary: ten steps bring 2.5 to 0, and the seventh, at 0.75, is the
    // first to let the room show through.
    alp -= 0.25;
    if (alp <= 0) {
        destroy();
        // Without this the room would stay still after the flash has gone.
        rt::world().activateAll();
    }
}

void FadeOut::onDraw() {
    drawVeil(rt::Colour::White, alp);
}

void Fade::onStep() {
    alp += 0.1;
    // 1.3 is reached on the 13th frame; counting frames keeps the sum of tenths from deciding it.
    if (++frames >= 13) rt::game().gotoNext();
}

void Fade::onDraw() {
    drawVeil(rt::Colour::White, alp);
}

void MenuMaker::onCreate() {
    sprite = rt::game().sprites().find("spr_options_figure_" +
                                       std::to_string(rt::rng(rt::RngStream::looks).irandom(1, 3)));
    xscale = yscale = 2.2;
}

void MenuMaker::onRelease() {
    createIfBuilt(kind::game_options, 0, 0);
}

void PowerMenu::onCreate() {
    xscale = yscale = 2.2;
    double_draw = counter = 0;
}

void PowerMenu::onPress() {
    // double_draw marks the hint as showing. A press during the hint does not restart its counter.
    if (!rt::exists(kind::point_counter)) double_draw = 1;
}

void PowerMenu::onDoubleTap() {
    if (!rt::exists(kind::point_counter)) createIfBuilt(kind::game_options, 0, 0);
}

void PowerMenu::onDraw() {
    if (double_draw != 1) return;
    rt::TextStyle st;
    st.xs = st.ys = 0.8;
    rt::Colour teal = rt::Colour::fromBgr(8421376), aqua = rt::Colour::fromBgr(16776960);
    st.corners = {teal, teal, teal, aqua};
    rt::draw().text("font0", "DOUBLE TAP TO OPTIONS", 300, 300, st);
    // Counted in draws, not steps. The 40th draw clears both values, so the next press gets a full
    // 40 again.
    if (++counter >= 40) double_draw = counter = 0;
}

void Fail::onCreate() {
    x = rt::game().room().width / 2.0;
    y = rt::game().room().height / 2.0;
    timer[0] = 60;
    xscale = yscale = 3;
    sfx("snd_fail");
}

void Fail::onTimer0() {
    rt::game().restart();
    // The veil left the global colour grey and the opacity at 0.7; both outlive this instance, so
    // they are put back here.
    rt::draw().setColour(rt::Colour::Black);
    rt::draw().setAlpha(1);
}

void Fail::onDraw() {
    // The veil goes first, or it would cover the overlay's own picture.
    drawVeil(rt::Colour::fromBgr(colour::grey), 0.7);
    rt::draw().self(*this);
}

void registerHud(rt::Registry& r) {
    r.kind<MapNumber>(kind::map_number);
    r.kind<MapNumberEnter>(kind::map_number_enter);
    r.kind<FadeOut>(kind::fade_out);
    r.kind<Fade>(kind::fade);
    r.kind<MenuMaker>(kind::menu_maker);
    // Registering the two fields lets other code read them by name, as fieldNum does.
    r.kind<PowerMenu>(kind::power_menu)
        .field("double_draw", &PowerMenu::double_draw)
        .field("counter", &PowerMenu::counter);
    r.kind<Fail>(kind::fail);
    r.kind<Cheat>(kind::cheat);
}

}  // namespace game
