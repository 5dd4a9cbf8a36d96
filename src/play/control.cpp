/*
 * Drives a level frame by frame from one instance whose switches and tables come from
 * ControlParams. onCreate resets the shared Globals and makes the furniture; onStep then takes its
 * steps in a fixed order: finger power, clock, idle count, taps, end test, score floor, combos,
 * spawns and mascots. The steps communicate through Globals and through which kinds exist in the
 * world. Once `point_counter` exists, the clock, the tap counts and the spawn schedule stand
 * still. The score floor comes before the spawns, so their conditions never read a negative score.
 */
#include "play/control.hpp"

#include <cmath>

#include "common/globals.hpp"
#include "common/kinds.hpp"
#include "common/save_keys.hpp"
#include "common/screen_text.hpp"
#include "common/sound.hpp"
#include "platform/util/geom.hpp"
#include "play/play_common.hpp"
#include "play/power.hpp"
#include "play/shape_families.hpp"

namespace game {

namespace {

// The random-point area of the spawn schedule, both ends included.
constexpr int kSpawnLeft = 61, kSpawnRight = 700, kSpawnTop = 160, kSpawnBottom = 630;
// The surprise box draws its point again until it is free, at most this often.
constexpr int kSurpriseTries = 100;
// The idle counter must stay below this for the spawn schedule to run.
constexpr double kIdleLimit = 2300;
// When no drawn point is free, the surprise box looks for the nearest free place on this grid.
constexpr int kFallbackStep = 16;

// The free point of the spawn area nearest to p (a bounded search over a grid); false if none.
bool nearestFreePoint(const rt::Instance& self, rt::Vec2& p) {
    // Squared distances are enough for comparing, so no root is taken. The grid has 40 columns (61
    // to 685) and 30 rows (160 to 624), which bounds the search at 1200 points. If none is free,
    // `p` keeps its value.
    bool found = false;
    rt::Vec2 best;
    double bestD = 0;
    for (int gx = kSpawnLeft; gx <= kSpawnRight; gx += kFallbackStep)
        for (int gy = kSpawnTop; gy <= kSpawnBottom; gy += kFallbackStep) {
            double d = (gx - p.x) * (gx - p.x) + (gy - p.y) * (gy - p.y);
            // The cheap distance test comes first and spares the world query for points that
            // cannot win. On a tie the earlier point stays.
            if (found && d >= bestD) continue;
            if (!rt::world().placeEmpty(self, gx, gy)) continue;
            found = true;
            best = {static_cast<double>(gx), static_cast<double>(gy)};
            bestD = d;
        }
    if (found) p = best;
    return found;
}

}  // namespace

void Control::onCreate() {
    const ControlParams& p = *params;
    const ControlParams::Furniture& f = p.furniture;
    Globals& g = G();
    if (f.banner) createIfBuilt(kind::banner_ads, x, y);
    rt::game().setRoomSpeed(p.roomSpeed);
    rt::world().view0().enabled = true;
    rt::world().view0().visible = true;

    g.fx = -1;  // empty until the music object loads the sound switch
    g.can_move = 1;
    g.wall_crusher_used = 0;
    g.bang = g.destroyer = 0;
    g.lock = "none";
    g.destroyer1 = g.destroyer2 = 0;
    if (p.resetPlugged) g.plugged = 0;

    const rt::RoomDef& room = rt::game().room();
    if (f.startVeil) createIfBuilt(kind::fade_out, 0, 0);
    if (f.caption) createIfBuilt(kind::map_number_enter, room.width / 2.0 - 300, room.height / 2.0 - 150);
    if (f.cheat) createIfBuilt(kind::cheat, 960, 32);
    if (f.pointer) rt::create(kind::mouse, 300, 320);
    if (f.optionsButton) createIfBuilt(kind::menu_maker, f.optionsAt.x, f.optionsAt.y);
    if (f.pullSign) rt::create(kind::pull_sign, f.pullSignAt.x, f.pullSignAt.y);
    if (f.manySign) rt::create(kind::many, f.manySignAt.x, f.manySignAt.y);
    if (f.music) createIfBuilt(kind::menu_music, 0, 0);
    if (f.shakeKeeper) rt::create(kind::screen_shake_keeper, room.width / 2.0, room.height / 2.0);
    sfx("snd_paper");

    g.punkty = 0;
    g.triangle_score_bonus = g.block_score_bonus = g.circle_score_bonus = 1;
    g.triangle_score_timer = g.block_score_timer = g.circle_score_timer = 0;
    g.triangle_timer = g.block_timer = g.circle_timer = 0;

    takeStartCounts();  // what the room placed before the controller

    g.tap = g.double_tap = g.bonus = g.mascot_tap = 0;
    g.galaxy = g.cristal_points = g.mistery_box = g.builder_count = g.gravity_star_count = g.stinky_count = 0;

    level_timer = czas = 0;
    bonus_counter = bonus_counter_0 = bonus_counter2 = bonus_counter3 = bonus_counter4 = bonus_counter5 = 0;
    g.sekundy = g.minuty = g.godziny = 0;

    {
        // The block limits the save handle to this one read.
        auto s = rt::save().open();
        mapa = s.readText(save::BACKGROUND, save::MAPS, save::BASIC);
    }
    // Layer 0 at double scale, without the colour fill; an unknown choice keeps the room's own picture.
    rt::Game& gm = rt::game();
    gm.setBackgroundFill(false, gm.room().bgColour);
    gm.setBackground(backgroundForMaps(mapa).value_or(gm.room().bgPicture), 2);
}

// Families without a `startCount` member are passed over. The counts are a snapshot, so shapes
// spawned later do not change them.
void takeStartCounts() {
    for (const ShapeFamilyRow& f : kShapeFamilies)
        if (f.startCount) G().*(f.startCount) = rt::count(f.shape);
}

// Works while the finger is held, and uses the first row whose lock matches. Within the row a call
// with `plugged` 0 or 1 waits for that value: under "none" with `plugged` 0, `wtyczka1` is moved
// and `wtyczka2` is skipped.
void Control::applyPower() {
    if (!rt::input().held()) return;
    const std::string& lock = G().lock;
    for (const PowerRow& row : params->powerTable) {
        if (lock != row.lock) continue;
        for (const PowerCall& c : row.calls)
            if (c.plugged < 0 || G().plugged == c.plugged) powerControl(c.kind, c.push, c.pull);
        return;  // a lock outside the table moves nothing
    }
}

// A second is 60 frames here, whatever `roomSpeed` says. The carries run from small to large, so
// 0:59:59 becomes 1:00:00 within one frame.
void Control::levelClock() {
    Globals& g = G();
    if (!rt::exists(kind::point_counter)) czas += 1;
    if (czas >= 60) {
        g.sekundy += 1;
        czas -= 60;
    }
    if (g.sekundy >= 60) {
        g.minuty += 1;
        g.sekundy -= 60;
    }
    if (g.minuty >= 60) {
        g.godziny += 1;
        g.minuty -= 60;
    }
}

// Any one remaining end kind keeps the level going. This runs each frame, so the test for the two
// score board objects is what prevents a second board. A level that holds none of the end kinds
// ends on its first step.
void Control::endTest() {
    for (rt::KindName k : params->endKinds)
        if (rt::exists(k)) return;
    if (rt::exists(kind::point_counter) || rt::exists(kind::point_counter_effects)) return;
    rt::create(kind::point_counter, 512, 460);
    rt::create(kind::point_counter_effects, 472, 400);
}

void Control::combos() {
    Globals& g = G();
    // Tested before the windows age, so a window that closes in this frame still counts toward the
    // trinity.
    if (g.triangle_score_timer == 1 && g.block_score_timer == 1 && g.circle_score_timer == 1 &&
        !rt::exists(kind::trinity))
        rt::create(kind::trinity, 512, 384);
    struct Window {
        double& open;
        double& age;
    };
    // Window holds references, so the loop writes straight into Globals although `w` is a copy.
    for (Window w :
         {Window{g.triangle_score_timer, g.triangle_timer}, Window{g.block_score_timer, g.block_timer},
          Window{g.circle_score_timer, g.circle_timer}}) {
        if (w.open == 1) w.age += 30;
        // Steps of 30 from 0 meet 40 times the frame rate exactly, 80 frames after the opening goal.
        if (w.age == 2400) {
            w.age = 0;
            w.open = 0;
        }
    }
}

// `p` is overwritten even when the result is false, and the surprise box relies on that for its
// fallback. The controller itself stands in as the body tested at the point. `offWalls` adds a
// separate test against the fixed walls.
bool Control::randomPoint(rt::Vec2& p, bool offWalls) {
    rt::Rng& rng = rt::rng(rt::RngStream::bonuses);
    p.x = rng.irandom(kSpawnLeft, kSpawnRight);
    p.y = rng.irandom(kSpawnTop, kSpawnBottom);
    if (!rt::world().placeEmpty(*this, p.x, p.y)) return false;
    return !offWalls || !rt::world().overlapsAt(*this, p.x, p.y, kind::static_parent);
}

// The counter pauses, without resetting, while the condition is false. It returns to 0 before the
// roll, so a lost roll waits a full period again. The chance is one in bound + 1: with period 400
// and bound 9, one in ten every 400 eligible frames, about 4000 frames on average.
void Control::spawnRow(double& counter, bool condition, int period, int bound,
                       const std::function<void()>& make) {
    if (!condition) return;
    counter += 1;
    if (counter != period) return;
    counter = 0;
    if (rt::rng(rt::RngStream::bonuses).irandom(0, bound) == 1) make();
}

void Control::spawnSchedule() {
    Globals& g = G();
    spawnRow(bonus_counter, !rt::exists(kind::bonus_maker), 400, 9,
             [&] { createIfBuilt(kind::bonus_maker, x - 300, y); });
    spawnRow(bonus_counter_0, !rt::exists(kind::stinky), 450, 14,
             [&] { createIfBuilt(kind::stinky, x - 300, y); });
    spawnRow(bonus_counter2,
             !rt::exists(kind::gravity_star) && rt::exists(kind::triangle_end) && g.punkty > 0, 900, 15, [&] {
                 rt::Vec2 p;
                 if (randomPoint(p, true)) createIfBuilt(kind::gravity_star, p.x, p.y);
             });
    static const rt::KindName pieces[] = {kind::black1, kind::black2, kind::black3, kind::black4};
    // Any piece of the set, joined or single, holds back the next four, so two sets are not mixed.
    bool noBuilder = true;
    for (rt::KindName k : {kind::black1, kind::black2, kind::black3, kind::black4, kind::black_double1,
                           kind::black_double2, kind::black_triple, kind::black_four})
        noBuilder = noBuilder && !rt::exists(k);
    spawnRow(bonus_counter3, noBuilder && rt::exists(kind::block_end) && g.punkty > 10, 900, 12, [&] {
        rt::Vec2 p[4];
        bool ok = true;
        // randomPoint stands before `&& ok`, so all four points are drawn even after a failure.
        // One blocked point cancels the whole set until the next winning roll.
        for (rt::Vec2& q : p) ok = randomPoint(q, true) && ok;
        if (!ok) return;
        for (int k = 0; k < 4; ++k)
            if (!rt::exists(pieces[k])) createIfBuilt(pieces[k], p[k].x, p[k].y);
    });
    // Both limits are exclusive: a score of 20 or 60 stops the counter, 21 or 59 lets it run.
    spawnRow(bonus_counter4, !rt::exists(kind::suprise) && g.punkty > 20 && g.punkty < 60, 800, 12, [&] {
        rt::Vec2 p;
        for (int tries = 0; tries < kSurpriseTries; ++tries)
            if (randomPoint(p, false)) {
                createIfBuilt(kind::suprise, p.x, p.y);
                return;
            }
        // Never a hang: after the bound, the nearest free place to the last point drawn.
        if (nearestFreePoint(*this, p)) createIfBuilt(kind::suprise, p.x, p.y);
    });
    spawnRow(bonus_counter5, !rt::exists(kind::cristal), 900, 15, [&] {
        rt::Vec2 p;
        if (randomPoint(p, true)) createIfBuilt(kind::cristal, p.x, p.y);
    });
}

// A mascot that has gone is made again on a later call while one of its triggers still exists.
void Control::mascots() {
    for (const MascotSpawnRow& m : params->mascots) {
        bool trigger = false;
        for (rt::KindName t : m.triggers) trigger = trigger || rt::exists(t);
        if (trigger && !rt::exists(m.mascot)) createIfBuilt(m.mascot, m.at.x, m.at.y);
    }
}

void Control::onStep() {
    const ControlParams& p = *params;
    Globals& g = G();
    rt::Input& in = rt::input();
    applyPower();
    if (p.levelClock) levelClock();
    if (p.idleCounter) {
        level_timer += 1;
        // Zeroed after the increment, so the counter reads 0 for as long as the finger is held.
        if (in.held()) level_timer = 0;
    }
    if (!rt::exists(kind::fade_out) && !rt::exists(kind::fade)) rt::draw().setAlpha(1);
    if (p.countTaps && in.pressed() && !rt::exists(kind::point_counter)) g.tap += 1;
    if (p.countDoubleTaps && in.doubleTapped() && !rt::exists(kind::point_counter)) g.double_tap += 1;
    if (p.endsOnShapes) endTest();
    if (g.punkty < 0) g.punkty = 0;
    if (p.combos) combos();
    // The idle gate applies only where the idle counter runs; otherwise `level_timer` would stay
    // at 0 and mean nothing. 2300 frames are about 38 seconds at 60 frames a second.
    if (p.spawns && (!p.idleCounter || level_timer < kIdleLimit) && !rt::exists(kind::point_counter))
        spawnSchedule();
    if (p.mascotsEveryFrame) mascots();
}

// The circle appears under the finger, not at the controller, and one at a time.
void Control::onHold() {
    if (params->pullCircleHold && !rt::exists(kind::pull_circle)) {
        rt::Vec2 t = rt::input().touch();
        rt::create(kind::pull_circle, t.x, t.y);
    }
}

// Textures are flushed here or in onRoomEnd, never in both. With `roomStartWork` off, neither the
// label nor this flush happens.
void Control::onRoomStart() {
    if (!params->roomStartWork) return;
    if (!params->flushAtRoomEnd) rt::draw().flushTextures();
    createIfBuilt(kind::map_number, 300, 288);
}

void Control::onRoomEnd() {
    if (params->flushAtRoomEnd) rt::draw().flushTextures();
}

void Control::onDraw() {
    rt::Draw& d = rt::draw();
    d.setColour(rt::Colour::Black);
    rt::TextStyle st;
    st.sep = 5;
    st.wrapW = 300;
    rt::Colour top = rt::Colour::fromBgr(colour::blue), bottom = rt::Colour::fromBgr(colour::navy);
    st.corners = {top, top, bottom, bottom};
    st.alpha = 1;
    // Rounding affects the shown text alone; a score of 9.6 reads 10 while `punkty` keeps its
    // fraction.
    std::string line = "SCORE: " + rt::fmtNum(std::round(G().punkty));
    fitOnScreen(st, "font0", line, params->scoreLine.x, params->scoreLine.y);
    d.text("font0", line, params->scoreLine.x, params->scoreLine.y, st);
}

void Control::onBackPress() {
    if (params->backOpensPause) createIfBuilt(kind::game_options, 0, 0);
}

void registerControl(rt::Registry& r) {
    // The parameters are passed by address. They are a static object inside level(), so the
    // pointer each Control keeps stays valid for the whole run.
    r.kind<Control>(kind::control, "", &ControlParams::level())
        .field("czas", &Control::czas)
        .field("level_timer", &Control::level_timer)
        .field("bonus_counter", &Control::bonus_counter)
        .field("bonus_counter_0", &Control::bonus_counter_0)
        .field("bonus_counter2", &Control::bonus_counter2)
        .field("bonus_counter3", &Control::bonus_counter3)
        .field("bonus_counter4", &Control::bonus_counter4)
        .field("bonus_counter5", &Control::bonus_counter5)
        .field("mapa", &Control::mapa);
}

}  // namespace game
