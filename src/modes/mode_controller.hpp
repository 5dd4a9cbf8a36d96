#pragma once
// The controllers of the random playground (`random_controler`) and the gravity chamber
// (`gravity_chamber_controller`): the level controller with the modes' values (their furniture,
// power table and end rule), which builds a new random board at every start and serves it with
// its timers 0 to 3. The chamber has no finger power; its shapes fall with the device's tilt.
#include <vector>

#include "modes/board_builder.hpp"
#include "play/control.hpp"

namespace game {

struct ModeRow {
    rt::KindName name;
    const ControlParams* (*params)();
    bool boardMascots;     // the base step brings the shapes' mascots
    bool oneSquareMascot;  // two or more square mascots leave exactly one, at the mascots' spot
};

struct ModeController : Control {
    explicit ModeController(const ModeRow* r) : Control(r->params()), mode(r) {}
    const ModeRow* mode;
    BoardDraw board;
    std::vector<BoardBase> bases;

    void onCreate() override;
    void onStep() override;
    void onTimer0() override;  // bases (inert) and mascots
    void onTimer1() override;  // walls, pendulums
    void onTimer2() override;  // the extras and their mascots
    void onTimer3() override;  // the bases wake
};

// The values every mode controller starts from: the modes' furniture places, no level caption, no
// idle limit, double taps counted, the run ending with its last shape; with or without the
// playground's finger power.
ControlParams modeParams(bool fingerPower);
// The modes' finger power: seven locks, each moving its kind with the same strengths.
std::vector<PowerRow> modePowerTable(double push, double pull);
// The values the two controllers run with.
const ControlParams* playgroundParams();
const ControlParams* chamberParams();

void registerModeControllers(rt::Registry& r);

}  // namespace game
