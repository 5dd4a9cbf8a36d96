/*
 * Sells the wall crusher and the level skip from the pause panel and carries out what was bought.
 * An entry button opens an offer, the offer creates its pay button, and the pay button freezes the
 * panel and plays an animation as the payment. When that animation ends, a skip is charged and
 * changes the room, while a crusher purchase removes the panel, resumes the level and creates a
 * placement cursor. The cursor charges the pencil when it puts down the crusher, which then runs
 * on its own timers. One skip flag tells the two tools apart in the shared types.
 */
#include "shop/crusher.hpp"

#include <string_view>

#include "common/services.hpp"
#include "common/sound.hpp"
#include "platform/particles/one_shot.hpp"
#include "platform/util/geom.hpp"

namespace game {

namespace {

constexpr double kCrusherPrice = 1, kSkipPrice = 2;
constexpr double kStrikeReach = 40;  // gap from the crusher to a wall it crushes
constexpr int kRefusalFrames = 90;
constexpr rt::Vec2 kSkipButtonAt{850, 450};
constexpr const char* kPlace = "PLACE THE WALL CRUSHER!!";
constexpr const char* kCloser = "CLOSE TO THE WALL!";

// The pause panel's buttons an offer freezes while it is open.
constexpr std::initializer_list<rt::KindName> kPanelButtons = {
    kind::continue_button, kind::reset,     kind::menu_button, kind::level_choose_button,
    kind::exit_button,     kind::fx_button, kind::help_button, kind::wall_crusher_menu};

bool tutorialRoom(std::string_view room) {
    return room.starts_with("room_tutorial") || room == "room_story";
}

// The last level of chapters 1 to 4: the skip leads to the chapters screen.
bool lastOfAChapter(std::string_view room) {
    // After room_29 the skip goes to the chapters screen; after room_28 it goes to the next room.
    return room == "room_29" || room == "room_59" || room == "room_91" || room == "room_124";
}

rt::KindName offerKind(bool skip) {
    return skip ? kind::next_level_buy : kind::wall_crusher_buy;
}
rt::KindName payKind(bool skip) {
    return skip ? kind::buy_next_level : kind::wall_crusher_button;
}

}  // namespace

// --- entry buttons

void ToolEntry::onCreate() {
    xscale = yscale = skip ? 2.3 : 1.2;
    frameSpeed = skip ? 0.1 : 0.5;
    // The tutorial leads into the first level; skipping out of it is not sold.
    if (skip && tutorialRoom(rt::game().roomName())) destroy();
}

void ToolEntry::onStep() {
    if (!rt::exists(kind::continue_button)) destroy();
}

void ToolEntry::onRelease() {
    if (!skip) sfx("snd_level_click");
    // One offer at a time, whichever tool it sells.
    if (!rt::exists(kind::next_level_buy) && !rt::exists(kind::wall_crusher_buy))
        rt::create(offerKind(skip), x, y);
}

// --- offers

void ToolOffer::onCreate() {
    rt::Vec2 c = shop::viewCentre();
    x = c.x;
    y = c.y;
    xscale = yscale = 3;
    // The pay button's onCreate freezes the panel's buttons, so opening the offer needs no
    // freezing of its own.
    rt::create(payKind(skip), x, y);
}

void ToolOffer::onStep() {
    rt::Instance* pay = rt::first(payKind(skip));
    if (pay && pay->as<ToolPay>().paying()) return;  // a payment under way finishes
    if (shop::heldOutside(*this)) closeToolOffer();
}

void closeToolOffer() {
    // Comes before the skip button is made, because a ToolEntry destroys itself on a step that
    // finds no continue button.
    shop::activateAll(kPanelButtons);
    shop::destroyAll(
        {kind::wall_crusher_button, kind::buy_next_level, kind::wall_crusher_buy, kind::next_level_buy});
    // The skip button is not among the kinds the offer freezes, so it is made anew here when it is
    // gone, and not doubled when it still stands.
    if (!rt::exists(kind::buy_next)) rt::create(kind::buy_next, kSkipButtonAt.x, kSkipButtonAt.y);
}

// --- pay buttons

void ToolPay::onCreate() {
    rt::Vec2 c = shop::viewCentre();
    x = c.x;
    y = c.y + (skip ? 140 : 160);
    xscale = yscale = 3;
    frameSpeed = 0;
    shop::deactivateAll(kPanelButtons);
}

void ToolPay::onRelease() {
    // A second tap during the payment, or while the refusal is up, is ignored, so one purchase
    // cannot start twice.
    if (paying() || refusal.showing()) return;
    double price = skip ? kSkipPrice : kCrusherPrice;
    if (G().pencils >= price) {
        // A running animation is also what paying() reports. Nothing is charged yet; that waits
        // for onAnimationEnd or, for the crusher, for its placement.
        frameSpeed = 0.8;
        sfx("snd_buy");
        return;
    }
    refusal.show("NOT ENOUGH PENCILS!", kRefusalFrames);
    // Runs as long as the caption, so the offer closes when the refusal has been shown for its 90
    // frames.
    timer[0] = kRefusalFrames;
    sfx("snd_error");
    if (!rt::exists(kind::arrow)) rt::create(kind::arrow, 0, 0);
}

void ToolPay::onTimer0() {
    shop::destroyAll(kind::arrow);
    closeToolOffer();
}

void ToolPay::onAnimationEnd() {
    // Stops the animation, which also ends the paying() state.
    frameSpeed = 0;
    frame = 0;
    rt::Instance* panel = rt::first(kind::game_options);
    // The skip is charged here, before the room changes; the balance was tested when the button
    // was released.
    if (skip) {
        shop::changePencils(-kSkipPrice);
        std::string_view room = rt::game().roomName();
        if (lastOfAChapter(room))
            rt::game().goTo("chapters");
        else
            rt::game().gotoNext();
        if (panel) partEnd(*panel);
        return;
    }
    // The crusher is paid when it is placed, so a purchase is never wasted.
    rt::world().activateAll();
    // Comes after everything is activated, so the panel buttons frozen by the offer are awake when
    // they are destroyed.
    shop::destroyAll({kind::continue_button, kind::level_choose_button, kind::fx_button, kind::help_button,
                      kind::exit_button, kind::reset, kind::menu_button, kind::wall_crusher_menu,
                      kind::wall_crusher_buy, kind::pencil_number_menu, kind::buy_next});
    // The pause ends here because the crusher is placed in the running level.
    rt::physics().setPaused(false);
    rt::audio().resumeAll();
    if (!rt::exists(kind::wall_crusher_control)) rt::create(kind::wall_crusher_control, x, y);
    if (panel) {
        partEnd(*panel);
        panel->destroy();
    }
    destroy();
}

void ToolPay::onDrawEnd() {
    if (!refusal.showing()) return;
    rt::TextStyle st;
    st.corners = {colours::black, colours::orange, colours::orange, colours::black};
    // Measured to centre the caption: a text 200 wide under a button at x 500 starts at 400.
    rt::Vec2 size = rt::draw().textSize("font0", refusal.text, st);
    rt::draw().text("font0", refusal.text, x - size.x / 2, y + 60, st);
}

// --- the placement cursor

void WallCrusherControl::onCreate() {
    napis = kPlace;
    napisAlpha = 1;
}

void WallCrusherControl::onStep() {
    if (rt::Instance* m = rt::first(kind::mouse)) {
        x = m->x;
        y = m->y;
    }
    if (rt::input().released() && !rt::exists(kind::wall_crusher)) {
        // The cursor's outline is the crusher's, so this is the reach of the strike to come.
        bool reaches = rt::world().distanceTo(*this, kind::map) < kStrikeReach;
        // The balance is tested again because the pay button took nothing. A release out of reach
        // or without a pencil costs nothing and keeps the cursor.
        if (reaches && G().pencils >= kCrusherPrice) {
            shop::changePencils(-kCrusherPrice);
            rt::create(kind::wall_crusher, x, y);
            destroy();
        } else {
            // Distance is reported first: out of reach with no pencils still shows the call to
            // move closer.
            napis = reaches ? "NOT ENOUGH PENCILS!" : kCloser;
            timer[0] = 45;
        }
    }
    // Makes the caption blink: it fades out over about ten steps, then jumps back to full.
    napisAlpha -= 0.1;
    if (napisAlpha <= 0) napisAlpha = 1;
}

void WallCrusherControl::onTimer0() {
    napis = kPlace;
}

void WallCrusherControl::onDraw() {
    rt::draw().self(*this);
    rt::Vec2 c = shop::viewCentre();
    shop::drawText(napis, c.x - 250, c.y - 200, 1.3, colours::red, 300, 30, 1, napisAlpha);
}

// --- the crusher

void WallCrusher::onCreate() {
    sfx("snd_crusher_put");
    partStart(*this);
    frameSpeed = 0.4;
    G().wall_crusher_used = 1;
}

void WallCrusher::onAnimationEnd() {
    // The strike is set up once; a later animation end during the countdown or after the strike
    // does nothing.
    if (struck || timer[0] > 0) return;
    frameSpeed = 0;
    frame = 0;
    walls.clear();
    // Takes up to nine nearest walls whatever their distance; the reach is tested when chains are
    // drawn and when the strike falls.
    for (rt::Instance* w : rt::world().nearest(x, y, kind::map, 9)) walls.push_back(w);
    // Chains appear after 30 frames and the strike comes after 60, so the chains show for about
    // 30.
    timer[2] = 30;
    timer[0] = 60;
}

void WallCrusher::onTimer2() {
    sfx("snd_chain");
    chains = true;
}

void WallCrusher::onTimer0() {
    sfx("snd_wall_crush");
    partWallCrush(*this, x, y);
    for (rt::InstanceRef& r : walls) {
        rt::Instance* w = r.get();
        // A wall may have gone since it was collected, so the reference is checked first. A gap of
        // 39 is crushed, one of 40 is spared.
        if (!w || w->removed || rt::gap(bbox(), w->bbox()) >= kStrikeReach) continue;
        partWallCrush(*this, w->x, w->y);
        rt::game().effects().effect(rt::OneShotKind::Firework, w->x, w->y, 1, colours::black,
                                    rt::Layer::Above);
        w->destroy();
    }
    struck = true;
    shakeLeft = 5;
    // The crusher stays another 30 frames after the strike, which leaves time for the five frames
    // of shaking.
    timer[1] = 30;
}

void WallCrusher::onStep() {
    if (shakeLeft <= 0) return;
    --shakeLeft;
    requestShake(-25, 25);
}

void WallCrusher::onTimer1() {
    partEnd(*this);
    destroy();
}

void WallCrusher::onDraw() {
    rt::draw().self(*this);
    if (!chains || struck) return;
    for (rt::InstanceRef& r : walls)
        if (rt::Instance* w = r.get(); w && rt::gap(bbox(), w->bbox()) < kStrikeReach)
            drawRope(x, y, w->x, w->y, "spr_chain");
}

void registerTools(rt::Registry& r) {
    r.kind<ToolEntry>(kind::wall_crusher_menu, "", false);
    r.kind<ToolEntry>(kind::buy_next, "", true);
    r.kind<ToolOffer>(kind::wall_crusher_buy, "", false);
    r.kind<ToolOffer>(kind::next_level_buy, "", true);
    r.kind<ToolPay>(kind::wall_crusher_button, "", false);
    r.kind<ToolPay>(kind::buy_next_level, "", true);
    r.kind<WallCrusherControl>(kind::wall_crusher_control).field("napis", &WallCrusherControl::napis);
    r.kind<WallCrusher>(kind::wall_crusher);
}

}  // namespace game
