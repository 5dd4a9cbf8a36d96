#pragma once
// The leech: two plugs joined by a rope of 26 links. A tapped plug is armed and welds itself to the
// first partner it touches; a tap frees it. A plug on the battery makes the other one live: it sparks
// and kills the creature parts it touches. Beside it the plain rope between its head and far end,
// moved by the finger, and the cage whose lid a leech can lift off.
#include <string>

#include "platform/runtime/game.hpp"

namespace game {

inline constexpr int kLeechLinks = 26;

// `wtyczka_collsion`: the family the cage lid looks for, the leech plugs.
struct PlugFamily : rt::Instance {};

// `wtyczka1`, `wtyczka2`: the plugs, members of `wtyczka_collsion`. Plug 1 builds the leech.
struct Plug : PlugFamily {
    explicit Plug(int n) : n(n) {}
    int n;  // 1 or 2
    bool stuck = false;
    rt::JointH weld;
    double shake_on = 0, shake = 0;  // the shake flag and its counter, 0 to 1 in tenths
    void onCreate() override;
    void onStep() override;
    void onPress() override;
    void onRoomEnd() override;
    void stick(rt::KindRef partner);
    void kill(rt::Instance& part);
    void collideOnly(rt::Instance&) {}
    bool armed() const { return frameSpeed != 0 && !stuck; }
};

// `lina_wtyczki`: a leech rope link; holds the jellyfish's stings still while it is near one.
struct LeechLink : rt::Instance {
    rt::InstanceRef parent;  // the link before it, or plug 1
    void onStep() override;
    void onDraw() override;
};

// `linka1`: the head of a plain rope; builds its links and far end as plug 1 builds the leech.
struct RopeHead : rt::Instance {
    void onCreate() override;
    void collideOnly(rt::Instance&) {}
};

// `rope_linka`: a plain rope link, pushed and pulled by the finger.
struct RopeLink : rt::Instance {
    void onCreate() override;
    void onStep() override;
};

// `linka_2`: the plain rope's far end; two frames after its creation it goes to `linka2_target`.
struct RopeEnd : rt::Instance {
    void onCreate() override;
    void onTimer0() override;
    void collideOnly(rt::Instance&) {}
};

// `linka2_target`: where the plain rope's far end is taken; a marker.
struct RopeTarget : rt::Instance {};

// `klatka`: the cage; makes its lid above it and its two side bars.
struct Cage : rt::Instance {
    void onCreate() override;
    void collideOnly(rt::Instance&) {}
};

// `klatka_zamk`: the cage lid; upright on or near the cage or a plug, free to tumble once carried off.
struct CageLid : rt::Instance {
    void onCreate() override;
    void onStep() override;
    void collideOnly(rt::Instance&) {}
};

// `klatka_bok`: a side bar of the cage.
struct CageBar : rt::Instance {
    void collideOnly(rt::Instance&) {}
};

void registerLeeches(rt::Registry& r);

}  // namespace game
