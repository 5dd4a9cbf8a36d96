#include "mechanisms/gates.hpp"

#include <array>

#include "common/kinds.hpp"
#include "common/sound.hpp"

namespace game {

namespace {

// clang-format off
constexpr std::array<SlidingGateRow, 2> kSlidingGates{{
    {kind::zastawka,   false, 0.1},
    {kind::zastawka_y, true,  1},
}};
// clang-format on

// What presses the button down.
constexpr std::array<rt::KindName, 4> kPressers{kind::mobile_parent, kind::brick, kind::solid_square,
                                                kind::solid_square_solid};

int sign(double v) {
    return (v > 0) - (v < 0);
}

}  // namespace

void PressureButton::onCreate() {
    frameSpeed = 0;
    frame = 0;
    on = 0;
    clicked = 0;
}

void PressureButton::onStep() {
    on = 0;
    for (rt::KindName k : kPressers)
        if (rt::world().overlaps(*this, k)) on = 1;
    frame = on;
    if (!fxOn()) return;
    if (on != clicked) {
        sfx("snd_button");
        clicked = on;
    }
}

void SlidingGate::onStep() {
    rt::Instance* first = rt::first(kind::przycisk);
    // No button in the room: the gates stay where they stand.
    if (!first) return;
    bool pressed = first->as<PressureButton>().on == 1;
    if (pressed && !rt::world().overlaps(*this, kind::zastawka_stoper))
        slide(1);
    else if (!pressed && !rt::world().overlaps(*this, kind::zastawka_stoper_2))
        slide(-1);
}

void SlidingGate::slide(int way) {
    double d = way * sign(row->vertical ? kierunek_y : kierunek_x) * row->step;
    rt::Vec2 to = row->vertical ? rt::Vec2{x, y + d} : rt::Vec2{x + d, y};
    phy().setPosition(to);
    // A gate without a direction stands still, but its motor still hums.
    sfxOnce("snd_button_engine");
}

void registerGates(rt::Registry& r) {
    r.kind<PressureButton>(kind::przycisk)
        .field("on", &PressureButton::on)
        .field("clicked", &PressureButton::clicked);
    for (const SlidingGateRow& g : kSlidingGates) {
        // A loose brick meets a gate as a body does; the gate has nothing to do about it.
        auto k =
            r.kind<SlidingGate>(g.name, "", &g).collideWith(kind::mobile_parent).collideWith(kind::brick);
        if (g.vertical)
            k.field("kierunek_y", &SlidingGate::kierunek_y);
        else
            k.field("kierunek_x", &SlidingGate::kierunek_x);
    }
    r.kind<GateStop>(kind::zastawka_stoper);
    r.kind<GateStop>(kind::zastawka_stoper_2);
}

}  // namespace game
