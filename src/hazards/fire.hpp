#pragma once
// Fire and freezing. A fire cell lives 30 frames and plants new cells on the plain walls, loose
// bricks and solid morphing squares that stood near it when it was made; what a cell overlaps or
// comes near reacts by its own rule (walls burn, frozen shapes thaw, the speed ball loses the
// level). A big fire lights one cell; a burning fireball ignites what it hits; unlit spots and
// fireballs wait for a bomb. A blue fire releases freezing balls that freeze the shapes they touch.
#include <array>

#include "platform/runtime/game.hpp"

namespace game {

// `fire_flame`: the fire cell, made by fires, fireballs, spreading cells and the cannon's flames.
// It has no body: walls and shapes find it by its box.
struct FireCell : rt::Instance {
    static constexpr int kTargets = 5;
    using Targets = std::array<rt::InstanceRef, kTargets>;
    double age = 0;
    // The nearest plain walls, bricks and solid morphing squares when it was made, each once.
    Targets walls, bricks, solids;

    void onCreate() override;
    void onStep() override;    // flames while young, spreading from age 11
    void onTimer0() override;  // gone after 30 frames
    void onRoomEnd() override;
};

// `fire`: the big fire: lights one cell, burns 120 frames, flames for its first 99.
struct BigFire : rt::Instance {
    double age = 0;
    void onCreate() override;
    void onStep() override;
    void onTimer0() override;
    void onRoomEnd() override;
};

// `wegiel_fire`: the burning fireball, moved by the finger; ignites the first thing of its five
// partner kinds it hits.
struct Fireball : rt::Instance {
    void onCreate() override;
    void onStep() override;
    void onRoomEnd() override;
    void ignite(rt::Instance& hit);
    void portal(rt::Instance& entry);
};

// What an unlit fire becomes once a bomb lights it.
struct UnlitRow {
    rt::KindName kind;
    rt::KindName becomes;
    double shakeRange;  // of the shake while it lights
};

// `fire_not` (unlit spot) and `wegiel_no_fire` (unlit fireball), by their row. Lit by a blast
// within reach, it shakes for 10 frames and then the fire stands in its place, whether or not the
// flag is still up.
struct UnlitFire : rt::Instance {
    explicit UnlitFire(const UnlitRow* r) : row(r) {}
    const UnlitRow* row;
    double lighting = 0;  // once 1, it stays
    double counter = 0;   // +0.1 a frame while lighting
    void onStep() override;
    void portal(rt::Instance& entry);
};

// `fire_lighter`: the glow that sits on the first burning fireball; gone when none is left.
struct FireLighter : rt::Instance {
    void onCreate() override;
    void onStep() override;
    void onRoomEnd() override;
};

// `rests`: a fading decoration. One placed by the room may leave a second one beside it; a rest
// made by a rest leaves none, so the chain is never longer than two.
struct Rest : rt::Instance {
    void onCreate() override;
    void onStep() override;
};

// `blue_fire`: releases a freezing ball every 360 frames.
struct BlueFire : rt::Instance {
    double counter = 0;
    void onCreate() override;
    void onStep() override;
    void onTimer0() override;  // the ball, one frame after the count is full
    void onRoomEnd() override;
};

// `blue_flame`: the freezing ball, thrown off in a random direction; gone about 460 frames later.
// The shapes and red bugs it touches freeze by their own rule.
struct FreezingBall : rt::Instance {
    double age = 0;
    bool ageing = false;  // from 15 frames after its creation
    void onCreate() override;
    void onStep() override;
    void onTimer0() override;
    void onRoomEnd() override;
    void collideOnly(rt::Instance&) {}
};

inline constexpr int kFireCellFrames = 30;
inline constexpr double kSpreadReach = 60;
inline constexpr int kBlueFirePeriod = 360;
inline constexpr double kFreezingBallLife = 445;  // counted from 15 frames after its creation

void registerFire(rt::Registry& r);

}  // namespace game
