#pragma once
// Shared set-up of the weapons tests: rooms without gravity, a cannon with its pieces in place,
// pieces placed a given gap apart and the finger's marker.
#include <string_view>

#include "common/services.hpp"
#include "play/play_common.hpp"
#include "support/harness.hpp"
#include "weapons/cannon.hpp"

namespace weaponstest {

inline constexpr double kCannonX = 200, kCannonY = 300;
inline constexpr double kSightX = kCannonX + game::kSightDx;

// A room without gravity, with the finger's marker and the shake keeper, which puts the view back
// after each shake so taps land where the pieces stand.
inline test::RoomBuilder flatRoom() {
    return test::RoomBuilder("t").gravity(0, 0).place("screen_shake_keeper", 512, 384).place("mouse", 0, 0);
}

inline test::RoomBuilder cannonRoom() {
    return flatRoom().place("armata", kCannonX, kCannonY);
}

// Starts the room with sounds on and lets the sight take its place beside the cannon.
inline void start(test::TestGame& g, const test::RoomBuilder& b) {
    g.room(b);
    g.globals().fx = 1;
    g.run(1);
}

inline rt::Instance& place(std::string_view kind, double x, double y) {
    return rt::create(rt::KindRef::named(kind), x, y);
}

// Creates `kind` left of `of`, `gap` px between their boxes (negative: overlapping).
inline rt::Instance& leftOf(const rt::Instance& of, std::string_view kind, double gap) {
    rt::Instance& i = place(kind, of.x, of.y);
    i.phy().setPosition({i.x - (i.bbox().r - of.bbox().l + gap), i.y});
    return i;
}

inline game::Cannon& cannon(test::TestGame& g) {
    return g.first("armata")->as<game::Cannon>();
}

inline int effects(test::TestGame& g, rt::OneShotKind kind, double size, rt::Colour c) {
    int n = 0;
    for (const rt::OneShotRecord& e : g.effects()) n += e.kind == kind && e.size == size && e.colour == c;
    return n;
}

}  // namespace weaponstest
