/*
 * Runs the tutorial exercise rooms from one table of controllers. A controller prepares the shared
 * globals and signs when it is created; each step it judges the exit, opens or shuts the base,
 * then applies finger power to what `G().lock` selects. A release on the mascot changes that lock,
 * so it steers the power and, under the CircleLock gate, the base too. When a circle meets the
 * base, the circle removes itself while the base scores and sets `circle_pressed`, which makes the
 * mascot cheer until its animation ends. Once no circle is left, the base goes after a short
 * count.
 */
#include "guidance/tutorial_play.hpp"

#include "common/colours.hpp"
#include "common/globals.hpp"
#include "common/kinds.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"
#include "platform/particles/one_shot.hpp"

namespace game {

namespace {

// clang-format off
const TutControlRow kControllers[] = {
    // kind, hides counts, base gate, exit, next room, stoned shapes, holds back
    {kind::tut_control,  true,  Gate::PullSign,   Exit::NoCircleAndRelease, "room_tutorial3", false, false},
    {kind::tut_control2, true,  Gate::None,       Exit::NoPowerBox,         "room_tutorial2", true,  false},
    {kind::tut_control3, true,  Gate::PushSign,   Exit::NoCircleAndRelease, "room_tutorial4", true,  false},
    {kind::tut_control4, false, Gate::None,       Exit::None,               nullptr,          true,  false},
    {kind::tut_control5, false, Gate::SingleSign, Exit::NoCircleAndRelease, "room_tutorial6", true,  false},
    {kind::tut_control6, false, Gate::CircleLock, Exit::LessonDone,         "room_tutorial7", true,  true},
};
// clang-format on

constexpr double kMascotForce = 10, kMascotCheer = 0.3;
constexpr double kBaseSpeed = 0.4, kFaded = 0.6;

rt::SpriteId picture(const char* name) {
    return rt::game().sprites().find(name);
}

}  // namespace

void TutControl::onCreate() {
    Globals& g = G();
    if (row->holdBack)
        for (rt::KindName k : {kind::block, kind::circle_tut, kind::circle_end_tut, kind::map, kind::tut_7})
            rt::world().deactivate(k);
    rt::world().view0().enabled = true;
    rt::world().view0().visible = true;
    g.fx = -1;  // empty until the music object loads the sound switch
    g.can_move = 1;
    // The blast flags are globals, not part of the bombs, so one still at 1 here could set off
    // this room's blast readers.
    g.bang = g.destroyer = 0;
    g.lock = "none";
    const rt::RoomDef& room = rt::game().room();
    rt::create(kind::mouse, 300, 320);
    createIfBuilt(kind::menu_maker, 70, 42);
    // A PullSign gate finds its sign from the start. No `push_sign` or `single` is made here, so
    // the gates that ask for those keep the base shut until one exists.
    rt::create(kind::pull_sign, 25, 110);
    rt::create(kind::many, 85, 110);
    createIfBuilt(kind::menu_music, 0, 0);
    rt::create(kind::screen_shake_keeper, room.width / 2.0, room.height / 2.0);
    g.punkty = 0;
    g.triangle_score_bonus = g.block_score_bonus = g.circle_score_bonus = 1;
    g.triangle_score_timer = g.block_score_timer = g.circle_score_timer = 0;
    g.triangle_timer = g.block_timer = g.circle_timer = 0;
}

void TutControl::onStep() {
    // Done anew each step, so a sign created later is hidden too. A hidden sign still exists,
    // which is what the gates test.
    if (row->hidesCounts)
        for (rt::KindName k : {kind::many, kind::single}) rt::with(k, [](rt::Instance& s) { s.alpha = 0; });
    // Judged once, before the gate and the power act. Exit::None yields false, so the null next
    // room in its row never reaches `goTo`.
    const bool leaves = exitHolds();
    if (row->exit == Exit::LessonDone && leaves) rt::game().goTo(row->next);
    gate();
    if (row->exit != Exit::LessonDone && leaves) rt::game().goTo(row->next);
    power();
}

// Writes the active flag of the first base only, and does nothing once the base has gone.
void TutControl::gate() const {
    rt::Instance* base = rt::first(kind::circle_end_tut);
    if (!base) return;
    rt::Body b = base->phy();
    switch (row->gate) {
        case Gate::None:
            return;
        case Gate::PullSign:
            b.setActive(rt::exists(kind::pull_sign));
            return;
        case Gate::PushSign:
            b.setActive(rt::exists(kind::push_sign));
            return;
        case Gate::SingleSign:
            b.setActive(rt::exists(kind::single));
            return;
        case Gate::CircleLock:
            // Another lock leaves the base as it stands.
            if (G().lock == "circle") b.setActive(true);
            if (G().lock == "none") b.setActive(false);
            return;
    }
}

// Tests that the pieces are absent, not how they went: a circle that fell out of the room counts
// like one brought to the base. NoPowerBox alone needs no finger release.
bool TutControl::exitHolds() const {
    const bool released = rt::input().released();
    switch (row->exit) {
        case Exit::None:
            return false;
        case Exit::NoCircleAndRelease:
            return !rt::exists(kind::circle_tut) && released;
        case Exit::NoPowerBox:
            return !rt::exists(kind::tut_2);
        case Exit::LessonDone:
            return !rt::exists(kind::tut_7) && !rt::exists(kind::tut_6) &&
                   !rt::exists(kind::circle_end_tut) && released;
    }
    return false;
}

// "none" moves the whole `mobile_parent` family, which includes `circle_tut`; the other two locks
// narrow the power to one kind. Any other value moves none of these.
void TutControl::power() const {
    const std::string& lock = G().lock;
    if (lock == "none")
        powerControl(kind::mobile_parent, kTutPush, kTutPull);
    else if (lock == "circle")
        powerControl(kind::circle_tut, kTutPush, kTutPull);
    else if (lock == "square")
        powerControl(kind::block, kTutPush, kTutPull);
    // Outside the chain above, so the stoned shapes move whatever the lock is.
    if (row->stoned) powerControl(kind::stoned_group, kTutPush, kTutPull);
}

void TutControl::onBackPress() {
    if (!rt::exists(kind::point_counter)) createIfBuilt(kind::game_options, 0, 0);
}

// --- the circle and its base

void CircleTut::onStep() {
    alpha = phy().exists() && !phy().active() ? kFaded : 1;
    if (y > rt::game().room().height) destroy();
}

// The circle's half of the contact. The base's half, `CircleEndTut::goal`, never uses the circle
// it is passed, so it does not depend on which half runs first.
void CircleTut::base(rt::Instance&) {
    sfx("snd_circle");
    destroy();
}

void CircleEndTut::onCreate() {
    partStart(*this);
    partStart2(*this);
    frameSpeed = kBaseSpeed;
    end_counter = last = 0;
}

void CircleEndTut::onStep() {
    // Latched here because during the contact the circle may already be removed, and a count taken
    // then could miss it.
    if (rt::count(kind::circle_tut) == 1) last = 1;
    alpha = phy().exists() && !phy().active() ? kFaded : 1;
    if (rt::exists(kind::circle_tut)) return;
    // Counts steps without a circle: the tenth removes the base. A circle that appears meanwhile
    // pauses the count but does not reset it.
    end_counter += 1;
    if (end_counter >= kTutBaseLinger) {
        partEnd(*this);
        partEnd2(*this);
        destroy();
    }
}

// Pays by the bonus left from the previous goal, then sets the bonus for the next. With
// `circle_timer` at 12 and the bonus at 1, this goal makes `point_1` and shows `combo2x`; the
// doubled points come with the next goal. A timer of exactly 10 gives 1.
void CircleEndTut::goal(rt::Instance&) {
    Globals& g = G();
    partCircle(*this);
    requestShake(-25, 25);
    g.circle_pressed = 1;
    if (g.circle_score_bonus == 1) rt::create(kind::point_1, x, y - 50);
    if (g.circle_score_bonus == 2) rt::create(kind::point_2, x, y - 50);
    if (last == 1) {
        partCircle(*this);
        partCircleEnd(*this);
        rt::game().effects().effect(rt::OneShotKind::Smoke, x, y, 3, colours::red, rt::Layer::Above);
        rt::create(kind::point_10, x, y - 100);
        sfx("snd_base_end");
        requestShake(-55, 55);
    }
    g.circle_score_timer = 1;
    g.circle_score_bonus = g.circle_timer > 10 ? 2 : 1;
    if (g.circle_score_bonus == 2) rt::create(kind::combo2x, x, y - 100);
}

void CircleEndTut::warp(rt::Instance&) {
    phy().setActive(false);
    // Timers count frames, so the wait scales with the room speed: 30 gives 180 frames.
    timer[0] = 6 * rt::game().room().speed;
}

void CircleEndTut::onTimer0() {
    phy().setActive(true);
}

// --- the circle mascot

void MCircleTut::onCreate() {
    partStart(*this);
    partStart2(*this);
    G().circle_pressed = 0;
    frameSpeed = 0;
    hangY = y;
}

void MCircleTut::onStep() {
    rt::Body b = phy();
    if (b.exists()) {
        // It hangs at its row and drifts only sideways after the finger.
        if (y != hangY) b.setPosition({x, hangY});
        b.setVelocity({b.vx(), 0});
        rt::Vec2 gr = rt::physics().gravity();
        // Cancels gravity by pushing with the body's weight in the opposite direction.
        b.forceAt({x, y}, {-b.mass() * gr.x, -b.mass() * gr.y});
        double tx = rt::input().touch().x;
        if (tx != x) b.forceAt({x, y}, {tx > x ? kMascotForce : -kMascotForce, 0});
    }
    // The flag stays at 1 until `onAnimationEnd` clears it, so a goal lets the animation play to
    // its end and then stops it.
    frameSpeed = G().circle_pressed == 1 ? kMascotCheer : 0;
    if (G().lock != "circle") sprite = picture("spr_m_circle");
}

// Toggles the lock: "none" or "square" becomes "circle", and "circle" becomes "none".
void MCircleTut::onRelease() {
    sfx("snd_freeze");
    partFreeze(*this);
    if (G().lock != "circle") {
        G().lock = "circle";
        sprite = picture("spr_m_circle_lock");
    } else {
        G().lock = "none";
        sprite = picture("spr_m_circle");
    }
}

void MCircleTut::onAnimationEnd() {
    G().circle_pressed = 0;
}

void MapTut::onCreate() {
    // Speed 0 keeps the randomly drawn picture for the piece's whole life.
    frameSpeed = 0;
    frame = rt::rng(rt::RngStream::looks).irandom(0, 5);
}

void registerTutorialPlay(rt::Registry& r) {
    // Each controller keeps a pointer to its row, so the table must outlive them; it has static
    // storage.
    for (const TutControlRow& c : kControllers) r.kind<TutControl>(c.kind, "", &c);
    r.kind<CircleTut>(kind::circle_tut, kind::mobile_parent)
        .touch(kind::circle_end_tut, &CircleTut::base)
        .collideWith(kind::static_parent);
    r.kind<CircleEndTut>(kind::circle_end_tut)
        .touch(kind::circle_tut, &CircleEndTut::goal)
        .touch(kind::whitehole, &CircleEndTut::warp)
        .field("last", &CircleEndTut::last)
        .field("end_counter", &CircleEndTut::end_counter);
    r.kind<MCircleTut>(kind::m_circle_tut, kind::mascot_parent);
    r.kind<MapTut>(kind::map_tut, kind::static_parent).touch(kind::mobile_parent, &MapTut::collideOnly);
}

}  // namespace game
