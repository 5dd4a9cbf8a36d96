/*
 * Runs switches and the walls and gates that answer to them, mostly by polling. A touched switch
 * writes a text into the game-wide globals, and ghost walls and switch gates compare that text
 * with their table row on each step. Speed gates and blockers measure the distance to nearby
 * shapes instead, and colour walls count the switches of their colour. Gates and colour switches
 * change form by being replaced with another kind, so their state is the kind that currently
 * stands in the room.
 */
#include "mechanisms/switches.hpp"

#include <array>

#include "common/colours.hpp"
#include "common/kinds.hpp"
#include "common/sound.hpp"
#include "mechanisms/reach.hpp"

namespace game {

namespace {

// clang-format off
const std::array<SwitchRow, 2> kSwitches{{
    // kind, the state it sets; square: look, state, frame, firework; triangle: the same
    {kind::ghost_trigger, &Globals::ghost_trigger_state,
        {"green", "true", 0, colours::green}, {"red", "false", 1, colours::navy}},
    {kind::zbijak_trigger, &Globals::zbijak_trigger_state,
        {"blue", "1", 0, colours::blue}, {"green", "2", 1, colours::navy}},
}};

// These texts must match the states in `kSwitches` letter for letter. The two rows are opposites,
// so a square on the switch opens the first wall and makes the second solid.
constexpr std::array<GhostWallRow, 2> kGhostWalls{{
    {kind::ghostwall1, "true", "false"},
    {kind::ghostwall2, "false", "true"},
}};

// The two forms of a gate wait for different states, so a gate that has just turned does not turn
// back on its next step. A square sets "1", which opens gate 1 and closes gate 2.
constexpr std::array<SwitchGateRow, 4> kSwitchGates{{
    // form, its other form, the gate switch's state that turns it, frame
    {kind::zbijak_1_closed, kind::zbijak_1_open,   "1", 0},
    {kind::zbijak_1_open,   kind::zbijak_1_closed, "2", 1},
    {kind::zbijak_2_closed, kind::zbijak_2_open,   "2", 0},
    {kind::zbijak_2_open,   kind::zbijak_2_closed, "1", 1},
}};

constexpr std::array<SpeedGateRow, 2> kSpeedGates{{
    {kind::speed_stoper,       kind::speed_stoper_solid, true},
    {kind::speed_stoper_solid, kind::speed_stoper,       false},
}};

constexpr std::array<BlockerRow, 3> kBlockers{{
    {kind::bloker_kwadrat, kind::block}, {kind::bloker_kolo, kind::circle}, {kind::bloker_triojkat, kind::triangle},
}};

// The second column forms a ring: three steps bring a switch back to its first colour.
constexpr std::array<ColourSwitchRow, 3> kColourSwitches{{
    {kind::match_1, kind::match_2, 0, colours::red},
    {kind::match_2, kind::match_3, 1, colours::green},
    {kind::match_3, kind::match_1, 2, colours::blue},
}};

constexpr std::array<ColourWallRow, 3> kColourWalls{{
    {kind::match_wall_1, kind::match_1, 0}, {kind::match_wall_2, kind::match_2, 1}, {kind::match_wall_3, kind::match_3, 2},
}};
// clang-format on

constexpr double kGhostAlpha = 0.4;
constexpr double kOpenColourWallAlpha = 0.2;
constexpr double kBlockerDim = 0.5;
constexpr double kBlockerFrameSpeed = 0.2;
constexpr double kSpeedGateFrameSpeed = 0.5;

}  // namespace

// --- ghost switch and gate switch ---

void Switch::onCreate() {
    frameSpeed = 0;
    frame = kSwitchNeutralFrame;
    state.clear();
    // The state outlives the room, so a new switch clears whatever an earlier one left there.
    G().*row->state = kSwitchUntouched;
}

void Switch::square(rt::Instance&) {
    flip(row->square);
}

void Switch::triangle(rt::Instance&) {
    flip(row->triangle);
}

void Switch::flip(const SwitchSideRow& side) {
    // Compares the switch's own look. A first square turns the empty look to "green" with sound
    // and firework, further frames of it stay silent, and a triangle then sounds again.
    if (state != side.look) {
        sfx("snd_switch");
        effectAt(rt::OneShotKind::Firework, *this, 1, side.firework);
    }
    // Written on each touch, even without a change, so a resting shape puts the shared state back
    // if something has reset it.
    G().*row->state = side.state;
    frame = side.frame;
    state = side.look;
}

// --- ghost walls ---

GhostWall::GhostWall(const GhostWallRow* r) : Wall(findWallRow(kind::map_false.view())), ghost(r) {}

void GhostWall::onStep() {
    const std::string& s = G().ghost_trigger_state;
    // The state "none" matches neither branch, which leaves body and alpha untouched.
    if (s == ghost->passableWhen) {
        phy().setActive(false);
        alpha = kGhostAlpha;
    } else if (s == ghost->solidWhen) {
        phy().setActive(true);
        alpha = 1;
    }
    Wall::onStep();
}

// The walls reset the state themselves, because a room may hold ghost walls but no switch to clear
// it.
void GhostWall::onRoomStart() {
    G().ghost_trigger_state = kSwitchUntouched;
}

// --- switch gates ---

void SwitchGate::onCreate() {
    frameSpeed = 0;
    frame = row->frame;
}

void SwitchGate::onStep() {
    if (G().zbijak_trigger_state == row->turnsWhen)
        rt::world().replace(*this, row->other, rt::KeepRotation::Yes);
}

void SwitchGate::onRoomStart() {
    G().zbijak_trigger_state = kSwitchUntouched;
}

// --- speed gates ---

void SpeedGate::onCreate() {
    frameSpeed = kSpeedGateFrameSpeed;
    // Only the solid form sounds, so the gate is heard when it shuts, and also when a room creates
    // it shut.
    if (!row->shutsForSlow) sfx("snd_speed_bloker");
}

void SpeedGate::onStep() {
    rt::Instance* body = nullptr;
    // With no movable body the gap is infinite, so the step ends here before the null `body` is
    // used.
    if (!(gapToNearest(*this, kind::mobile_parent, &body) < kSpeedGateReach)) return;
    double v = body->phy().speed();
    // Both comparisons are strict: speed 5 shuts an open gate, 9 opens a shut one, and exactly 8
    // turns neither.
    bool turns = row->shutsForSlow ? v < kSpeedGateLimit : v > kSpeedGateLimit;
    if (turns) rt::world().replace(*this, row->other, rt::KeepRotation::Yes);
}

// --- blockers ---

void Blocker::onCreate() {
    frameSpeed = kBlockerFrameSpeed;
    alpha = kBlockerDim;
    sounded = 0;
}

void Blocker::onStep() {
    bool close = rt::world().distanceTo(*this, row->shape) < kBlockerReach;
    alpha = close ? 1 : kBlockerDim;
    // The flag follows the shape whether or not sound is on, so turning sound on later does not
    // sound for a shape that has long been standing there.
    if (close && sounded == 0 && !rt::audio().isPlaying("snd_bloker")) {
        // While the sound is still playing the flag stays 0, so a shape that remains close gets
        // another try on later frames.
        sfx("snd_bloker");
        sounded = 1;
    }
    // A gap of exactly 20 does not clear the flag; a room without the shape does, since the gap is
    // then infinite.
    if (gapToNearest(*this, row->shape) > kBlockerReach) sounded = 0;
}

// --- colour switches and colour walls ---

void MatchParent::onStep() {
    if (rt::exists(kind::point_counter)) destroy();
}

void ColourSwitch::onCreate() {
    frameSpeed = 0;
    frame = row->frame;
    armed = 0;
    // Each replacement is a new instance that starts this count again, so a resting shape cannot
    // run through the colours frame by frame.
    timer[0] = kColourSwitchLockout;
}

void ColourSwitch::onTimer0() {
    armed = 1;
}

// Two shapes bumping the switch in one frame step it once: the switch that gave way runs no further
// touch handler, and its successor is not armed yet.
void ColourSwitch::bump(rt::Instance&) {
    if (armed != 1) return;
    // The ring needs this switch's position, so it comes before the replacement.
    effectAt(rt::OneShotKind::Ring, *this, 1, row->ring);
    sfx("snd_match_3");
    rt::world().replace(*this, row->next, rt::KeepRotation::Yes);
}

void ColourWall::onCreate() {
    frameSpeed = 0;
    frame = row->frame;
}

void ColourWall::onStep() {
    // Counted afresh on each step over the whole room, so the wall shuts again once one of the
    // three switches moves on or a fourth joins them.
    bool open = rt::count(row->colourSwitch) == kColourWallSwitches;
    phy().setActive(!open);
    alpha = open ? kOpenColourWallAlpha : 1;
    // Colour walls are outside the `match_parent` family, so they need their own check to leave
    // with the switches.
    if (rt::exists(kind::point_counter)) destroy();
}

// --- registration ---

void registerSwitches(rt::Registry& r) {
    // Instances keep the address of their row, so these loops must take rows by reference from
    // tables that last as long as the program.
    for (const SwitchRow& s : kSwitches)
        r.kind<Switch>(s.name, "", &s)
            .touch(kind::triangle, &Switch::triangle)
            .touch(kind::block, &Switch::square)
            .field("state", &Switch::state);

    for (const GhostWallRow& w : kGhostWalls)
        r.kind<GhostWall>(w.name, kind::static_parent, &w)
            .touch(kind::pocisk, &Wall::escort)
            .touch(kind::whitehole, &Wall::warp);

    // The switch gates form one family, which the level's end clears with the walls.
    r.family<rt::Instance>(kind::zbijak_1_parent);
    for (const SwitchGateRow& g : kSwitchGates) {
        auto k = r.kind<SwitchGate>(g.name, kind::zbijak_1_parent, &g);
        // Only the closed form collides with movable shapes; they pass through the open one.
        if (g.frame == 0) k.collideWith(kind::mobile_parent);
    }

    for (const SpeedGateRow& g : kSpeedGates) {
        auto k = r.kind<SpeedGate>(g.name, "", &g);
        // The same holds for speed gates: the form that shuts for slow bodies is the open one and
        // gets no collision.
        if (!g.shutsForSlow) k.collideWith(kind::mobile_parent);
    }

    for (const BlockerRow& b : kBlockers)
        r.kind<Blocker>(b.name, "", &b).collideWith(b.shape).field("sounded", &Blocker::sounded);

    r.family<MatchParent>(kind::match_parent);
    for (const ColourSwitchRow& m : kColourSwitches)
        r.kind<ColourSwitch>(m.name, kind::match_parent, &m)
            .touch(kind::dynamic_parent, &ColourSwitch::bump)
            .field("armed", &ColourSwitch::armed);
    for (const ColourWallRow& w : kColourWalls)
        r.kind<ColourWall>(w.name, "", &w).collideWith(kind::mobile_parent);
}

}  // namespace game
