#pragma once
// The pressure button and its sliding gates: while something lies on the first button of the room
// every gate slides toward its opening side until it meets an opening stop, and back toward its
// closing stop once the button is free. The stops are markers without behaviour.
#include "platform/runtime/game.hpp"

namespace game {

// `przycisk`: pressed while it overlaps a movable body, a loose brick or a morphing square.
struct PressureButton : rt::Instance {
    int on = 0;
    int clicked = 0;  // follows `on` only while sound is on, so the click marks what was heard

    void onCreate() override;
    void onStep() override;
};

// `zastawka` slides along x by its `kierunek_x`, `zastawka_y` along y by its `kierunek_y`; only the
// sign of the placed value counts.
struct SlidingGateRow {
    rt::KindName name;
    bool vertical;
    double step;  // px per frame
};

struct SlidingGate : rt::Instance {
    explicit SlidingGate(const SlidingGateRow* r) : row(r) {}
    const SlidingGateRow* row;
    double kierunek_x = 0;
    double kierunek_y = 0;

    void onStep() override;
    // One step toward the opening side (+1) or the closing side (-1).
    void slide(int way);
};

// `zastawka_stoper` (where an opening gate stops), `zastawka_stoper_2` (where a closing one stops).
struct GateStop : rt::Instance {};

void registerGates(rt::Registry& r);

}  // namespace game
