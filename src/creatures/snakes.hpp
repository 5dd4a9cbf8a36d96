#pragma once
// The two large creatures. The predator is one body with three tentacle chains of six links: it
// hunts the seven shapes nearest to it, stones, eats, and the freeze shot stuns it for 30 seconds.
// The snake monster is a head with five segments on rope joints: it hunts one of each of seven
// kinds and lives only while all five segments exist. Both are creature parts (`snake_collision`).
#include <array>

#include "creatures/bugs.hpp"

namespace game {

// `predator`.
struct Predator : SnakeCollision {
    Predator();
    double licznik = 0;                      // frames spent stunned
    std::array<rt::InstanceRef, 6> a, b, c;  // the three tentacle chains, link 1 nearest the body
    void onCreate() override;
    void onStep() override;
    void stunned(rt::Instance& shot) override;
};

// `predator_tail`: one tentacle link, a body without handlers.
struct PredatorTail : rt::Instance {};

// `snake_head`.
struct SnakeHead : SnakeCollision {
    SnakeHead();
    std::array<rt::InstanceRef, 5> segments;  // snk_body1 .. snk_body5
    double die_sound = 0;
    void onCreate() override;
    void onStep() override;

private:
    bool allSegments() const;
    void electronHold();
};

// `snk_body1` .. `snk_body5`: the segments, in order from the tail end. Each but the first hangs
// on a rope from the segment before it.
struct SnakeBody : SnakeCollision {
    explicit SnakeBody(int n) : number(n) {}
    int number;
    void onCreate() override;
    void onStep() override;
};

// `fake_snake`: a marker on each part of a snake that the electron holds.
struct FakeSnake : rt::Instance {};

inline constexpr int kTentacleLinks = 6;
inline constexpr double kTentacleRope = 15;  // px between the loose links of a tentacle
inline constexpr double kSnakeRope = 30;     // px between the snake's parts
inline constexpr double kSnakeScale = 1.5;

void registerSnakes(rt::Registry& r);

}  // namespace game
