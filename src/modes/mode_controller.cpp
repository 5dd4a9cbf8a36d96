/*
 * Sets up and runs the two random-board modes, which share one controller class and differ by
 * their ModeRow and parameters. Creation draws the board and makes its shapes at once, then timers
 * add bases, walls and extras in turn, so each step finds the earlier ones in place. The parameter
 * helpers also serve as a starting point for other modes.
 */
#include "modes/mode_controller.hpp"

#include <array>

#include "common/globals.hpp"
#include "common/kinds.hpp"

namespace game {

namespace {

constexpr double kModePush = 22, kModePull = 20;

// Controllers keep a pointer to their row, so the table must live as long as they do.
const std::array<ModeRow, 2> kModes{{
    {kind::random_controler, &playgroundParams, true, true},
    {kind::gravity_chamber_controller, &chamberParams, false, false},
}};

}  // namespace

// Each lock gets a single call with the given strengths. Keep "none" first: the cannon arena adds
// a second call to it through front().
std::vector<PowerRow> modePowerTable(double push, double pull) {
    // Locks without a row here (the fireball, bomb, crystal and block mascots') move nothing.
    const std::pair<const char*, rt::KindName> rows[] = {
        {"none", kind::mobile_parent},    {"circle", kind::circle}, {"triangle", kind::triangle},
        {"mad_circle", kind::speed_ball}, {"square", kind::block},  {"big_square", kind::block_big},
        {"giant_circle", kind::big_ball},
    };
    std::vector<PowerRow> table;
    for (const auto& [lock, k] : rows) table.push_back({lock, {{k, push, pull}}});
    return table;
}

// Returns by value, so a mode can change its copy freely. Without finger power the table is left
// as ControlParams made it.
ControlParams modeParams(bool fingerPower) {
    ControlParams c;
    ControlParams::Furniture& f = c.furniture;
    f.caption = false;
    f.optionsAt = {70, 42};
    f.pullSignAt = {25, 110};
    f.manySignAt = {85, 110};
    c.resetPlugged = false;
    if (fingerPower) c.powerTable = modePowerTable(kModePush, kModePull);
    c.countDoubleTaps = true;
    c.idleCounter = false;  // the bonuses come on their schedule however long the player rests
    // The run ends with the last shape; it does not wait for frozen shapes or the green ball.
    c.endKinds = {kind::circle,          kind::block,         kind::triangle,     kind::block_big,
                  kind::speed_ball,      kind::big_ball,      kind::big_triangle, kind::diamond,
                  kind::stoned_triangle, kind::stoned_circle, kind::stoned_square};
    c.mascotsEveryFrame = false;  // the board brings its mascots once
    c.scoreLine = {850, 740};
    c.pullCircleHold = false;
    c.flushAtRoomEnd = true;
    return c;
}

const ControlParams* playgroundParams() {
    static const ControlParams p = modeParams(true);
    return &p;
}

const ControlParams* chamberParams() {
    static const ControlParams p = modeParams(false);
    return &p;
}

// The extra is drawn after buildShapes from the same stream; swapping the two would change the
// board a seed gives.
void ModeController::onCreate() {
    Control::onCreate();
    rt::game().randomize(rt::RngStream::board);
    rt::Rng& rng = rt::rng(rt::RngStream::board);
    board = drawBoard(rng);
    buildShapes(board, rng);
    board.extra = drawExtra(rng);
    timer[0] = kBaseStepAt;
    timer[1] = kWallStepAt;
    timer[2] = kExtrasStepAt;
    takeStartCounts();  // the board's own shapes, before the caps
}

void ModeController::onStep() {
    Control::onStep();
    // With two or more, all are removed and a fresh one is made, so the survivor stands at
    // kMascotsAt wherever the others were.
    if (mode->oneSquareMascot && rt::count(kind::m_square) > 1) {
        rt::with(kind::m_square, [](rt::Instance& m) { m.destroy(); });
        rt::create(kind::m_square, kMascotsAt.x, kMascotsAt.y);
    }
}

void ModeController::onTimer0() {
    bases = buildBases(mode->boardMascots, rt::rng(rt::RngStream::board));
    // Armed here rather than in onCreate, so the wait of 120 counts from the moment the bases
    // exist and the list for wakeBases is filled.
    timer[3] = kWakeAfter;
}

void ModeController::onTimer1() {
    buildWalls(board, *this, rt::rng(rt::RngStream::board));
}

void ModeController::onTimer2() {
    buildExtras(board, rt::rng(rt::RngStream::board));
}

void ModeController::onTimer3() {
    wakeBases(bases);
}

void registerModeControllers(rt::Registry& r) {
    for (const ModeRow& m : kModes) r.kind<ModeController>(m.name, "", &m);
}

}  // namespace game
