/*
 * Runs a survival round on a step clock: 60 steps make a second, and at the 90th the mascot leaves
 * and the score board opens. Timer 0 re-arms itself to keep creatures falling, while timer 1 fires
 * once to scatter the walls, whose numbers onCreate has already drawn. These draws share the board
 * random stream, so their order decides what a seed produces. The mascot and its bubble act on
 * their own; the mascot reads the touch position and whether the bubble exists.
 */
#include "modes/bugs_defence.hpp"

#include "common/colours.hpp"
#include "common/globals.hpp"
#include "common/kinds.hpp"
#include "common/services.hpp"
#include "modes/mode_controller.hpp"
#include "platform/util/geom.hpp"

namespace game {

namespace {

// Adapts a copy of modeParams(false), so the other modes keep their values. The static local gives
// Control a pointer that stays valid after the constructor returns.
const ControlParams* defenceParams() {
    static const ControlParams p = [] {
        ControlParams c = modeParams(false);
        c.furniture.pullSign = c.furniture.manySign = false;
        c.levelClock = false;  // the board shows 0:0:0 and adds nothing to the play time
        c.combos = false;
        c.spawns = false;
        c.endsOnShapes = false;
        c.mascots = {{{kind::blocks_parent}, kind::block_mascot, {300, 0}}};
        c.mascotsEveryFrame = true;
        return c;
    }();
    return &p;
}

}  // namespace

BugDefenderController::BugDefenderController() : Control(defenceParams()) {}

// The wall counts must be drawn before timer 1 fires at step 3: 1 to 7 small walls, 0 to 2 of each
// larger kind.
void BugDefenderController::onCreate() {
    Control::onCreate();
    counter = seconds = end = 0;
    rt::game().randomize(rt::RngStream::board);
    rt::Rng& rng = rt::rng(rt::RngStream::board);
    smallWalls = 1 + rng.irandom(0, 6);
    bigWalls = rng.irandom(0, 2);
    longWalls = rng.irandom(0, 2);
    timer[0] = 1;
    timer[1] = 3;
}

void BugDefenderController::onStep() {
    counter += 1;
    // Resetting to 0 makes each second exactly 60 steps, so the 90th arrives at step 5400.
    if (counter == 60) {
        seconds += 1;
        counter = 0;
    }
    // This holds for the 60 steps that seconds stays at 90; end then remains 1 although the clock
    // runs on.
    if (seconds == kDefenceSeconds) {
        end = 1;
        rt::with(kind::defender_mascot, [](rt::Instance& m) { m.destroy(); });
    }
    Control::onStep();  // alpha, taps, the block mascot, the score held at 0 or above
    // Since end stays 1, these existence tests are what stop a new score board from being created
    // on every step.
    if (end == 1 && !rt::exists(kind::point_counter) && !rt::exists(kind::point_counter_effects)) {
        rt::create(kind::point_counter, 512, 460);
        rt::create(kind::point_counter_effects, 472, 400);
        if (!rt::exists(kind::god)) rt::create(kind::god, x, y);
    }
}

void BugDefenderController::onDraw() {
    Control::onDraw();
    rt::TextStyle st;
    st.xs = st.ys = 1.5;
    st.corners = {colours::red, colours::red, colours::red, colours::red};
    st.alpha = 1;
    rt::draw().text("font0", rt::fmtNum(seconds), 40, 100, st);
}

void BugDefenderController::onTimer0() {
    rt::Rng& rng = rt::rng(rt::RngStream::board);
    // Both bounds count, so the chance is 1 in 91. The predator comes in addition to the red bug
    // below, not in its place.
    if (rng.irandom(0, kPredatorOdds) == 1) {
        rt::Vec2 p = game::randomPoint(rng, kDropArea);
        createIfBuilt(kind::predator, p.x, p.y);
    }
    rt::Vec2 p = game::randomPoint(rng, kDropArea);
    createIfBuilt(kind::red_bug, p.x, p.y);
    // Re-arming here keeps the drops coming; the added 1 rules out a zero gap, giving 1 to 91
    // steps.
    timer[0] = 1 + rng.irandom(0, kDropGapMax);
}

// Counts are attempts, not results: a wall landing on an earlier one removes itself, so the small
// walls get first claim on the space.
void BugDefenderController::onTimer1() {
    rt::Rng& rng = rt::rng(rt::RngStream::board);
    scatterWalls(kind::wall1, smallWalls, kShelterArea, *this, rng);
    scatterWalls(kind::wall_big, bigWalls, kShelterArea, *this, rng);
    scatterWalls(kind::wall_long, longWalls, kShelterArea, *this, rng);
}

void DefenderMascot::onCreate() {
    frameSpeed = 0;
}

void DefenderMascot::onStep() {
    // Equal x values match neither test, so no force is applied when the mascot is level with the
    // touch.
    double tx = rt::input().touch().x;
    if (tx > x) phy().forceAt({x, y}, {kDefenderForce, 0});
    if (tx < x) phy().forceAt({x, y}, {-kDefenderForce, 0});
    frameSpeed = rt::exists(kind::defender_opis) ? 0.5 : 0;
}

void DefenderMascot::caught(rt::Instance&) {
    // The lines below still read this instance's position, so they rely on it outliving the call
    // until the handler ends.
    destroy();
    oneShotAt(*this, rt::OneShotKind::Explosion, 3, colours::red);
    oneShotAt(*this, rt::OneShotKind::Explosion, 1, colours::orange);
    if (!rt::exists(kind::fail)) rt::create(kind::fail, x, y);  // one overlay however many catch it
}

void DefenderBubble::onCreate() {
    // At the controller's 60 steps per second this is three seconds; onStep can end the bubble
    // sooner.
    timer[0] = kBubbleFrames;
}

void DefenderBubble::onStep() {
    if (rt::input().held()) destroy();
}

void DefenderBubble::onTimer0() {
    destroy();
}

void DefenderBubble::onDraw() {
    rt::draw().self(*this);
    rt::TextStyle st;
    st.sep = 50;
    st.wrapW = 300;
    st.xs = st.ys = 0.6;
    st.corners = {colours::black, colours::black, colours::black, colours::black};
    st.alpha = alpha;
    rt::draw().text("font0", "DEFEND ME FOR 90 SECONDS!", x - 70, y - 35, st);
}

void registerBugsDefence(rt::Registry& r) {
    r.kind<BugDefenderController>(kind::bug_defender_controller);
    // A shape as far as the hunters go: the red bugs and the predator hunt it as they hunt shapes.
    r.kind<DefenderMascot>(kind::defender_mascot, kind::dynamic_parent)
        .touch(kind::predator, &DefenderMascot::caught)
        .touch(kind::red_bug, &DefenderMascot::caught)
        .collideWith(kind::static_parent)
        .collideWith(kind::wall_parent);
    r.kind<DefenderBubble>(kind::defender_opis);
}

}  // namespace game
