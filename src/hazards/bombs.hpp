#pragma once
// Bombs and the explosion broadcast. A tapped bomb shakes the view, throws the bodies about it and
// raises its game-wide flag for 10 frames; every reader of the flag reacts by itself (see
// blast_readers.hpp). The plain, green and red bombs are one struct over a table of rows; so are
// the three shells, which an empty shell, a red and a green bomb fill into the big bomb. The impact
// explosion of a cannon's bomb shot sets plain bombs off and breaks walls beside it.
#include "common/globals.hpp"
#include "platform/runtime/game.hpp"

namespace game {

// What a plain, green or red bomb is.
struct BombRow {
    rt::KindName kind;
    double Globals::*flag;  // raised by its tap
    double tapExplosion;    // size of the black explosion at a tap
    // The plain bomb: a tap needs `ready`; an impact explosion sets it off; while its flag is up it
    // pushes what lies right beside it and bursts near a big fire; a shape or a wall it touches
    // lowers the flag.
    bool plain;
};

// What a shell becomes when it takes a red or a green bomb (none: it does not take that one).
struct ShellRow {
    rt::KindName kind;
    rt::KindName withRed;
    rt::KindName withGreen;
};

inline constexpr int kBlastFrames = 10;   // a tapped bomb's flag stays up this long
inline constexpr int kImpactFrames = 15;  // an impact explosion's life, and the flag it raises

// `bomb_parent`: the bombs and shells. Members of `mobile_parent`, so the finger and the blasts
// move them. Its each-frame handler is the movable bodies' rule for its members without one of
// their own (the shells): the big bomb's blast within 50 px takes them.
struct BombParent : rt::Instance {
    void onStep() override;
};

// The shake and the flag that every bomb that can be tapped has.
struct TappableBomb : BombParent {
    double shake = 0;         // 1 while shaking
    double shakeCounter = 0;  // +0.1 a frame while shaking
    void startShake() { shake = 1, shakeCounter = 0; }
    // One frame of shake: a request of -range..range while the counter is above 0; a shake that
    // ends at one stops after its tenth frame.
    void stepShake(double range, bool endsAtOne);
    // Lowers the flag unless another bomb of this kind still holds it (its timer runs), so no flag
    // stays up with no bomb left to lower it. Every way a bomb goes calls this.
    void releaseFlag(double Globals::*flag);
};

// `bomb`, `bomb_green`, `bomb_red`, by their row.
struct Bomb : TappableBomb {
    explicit Bomb(const BombRow* r) : row(r) {}
    const BombRow* row;
    double ready = 1;  // the plain bomb: 0 while a cannon holds one, and then a tap does nothing

    void onCreate() override;  // its slot; a new bomb lowers its kind's flag
    void onPress() override;   // the blast
    void onTimer0() override;  // the flag goes down
    void onStep() override;    // shake, impact, push, big bomb, big fire
    void onRoomEnd() override;
    void groundContact(rt::Instance& shapeOrWall);
    void fireContact(rt::Instance& fire);
    void portal(rt::Instance& entry);
    void burstInFire();
    void remove();  // releases its slot and flag, then goes
};

// `bomb_complete`: the big bomb. Its tap raises `bang` for 10 frames, after which it is gone; its
// burst lives on after it.
struct BigBomb : TappableBomb {
    void onCreate() override;
    void onPress() override;
    void onTimer0() override;
    void onStep() override;  // shake, and the push while `bang` is up
    void onRoomEnd() override;
    void portal(rt::Instance& entry);
};

// `bomb_cover`, `bomb_cover_red`, `bomb_cover_green`: the shells, by their row. The shell does the
// filling in its own touch handler and takes the bomb with it, so a bomb fills one shell only and a
// shell takes one bomb only, whatever else touches them in the same frame.
struct Shell : BombParent {
    explicit Shell(const ShellRow* r) : row(r) {}
    const ShellRow* row;
    void takeRed(rt::Instance& bomb) { take(bomb, row->withRed); }
    void takeGreen(rt::Instance& bomb) { take(bomb, row->withGreen); }
    void take(rt::Instance& bomb, rt::KindName becomes);
    void portal(rt::Instance& entry);
};

// `bomb_bam`: the impact explosion; lives 15 frames.
struct ImpactExplosion : rt::Instance {
    void onCreate() override;
    void onTimer0() override;
    void onRoomEnd() override;
};

void registerBombs(rt::Registry& r);

}  // namespace game
