#pragma once
// The red bug, its frozen form, the stone machine that cures stoned shapes, and the family of the
// creature parts `snake_collision` (the snake's head and segments, the predator). The bug hunts
// the shapes, turns squares, circles and triangles to stone and eats soft squares by the creature
// rules; a level whose shapes it stones is lost unless something can cure them.
#include "creatures/creature_rules.hpp"

namespace game {

// `red_bug`: one of three pictures; hunts always; thrown by the plain bomb, burst by the big one.
struct RedBug : Creature {
    RedBug();
    void onCreate() override;
    void onStep() override;
    void portal(rt::Instance& entry);
};

// `red_bug_frozen`: an inert body where a bug froze.
struct RedBugFrozen : rt::Instance {
    void onCreate() override;
};

// `stone_machine`: cures the stoned shapes that touch it and shakes the view for ten frames.
struct StoneMachine : rt::Instance {
    double tap = 0;      // 1 while it shakes after a cure
    double licznik = 0;  // the shake's count, 0.1 a frame
    void onCreate() override;
    void onStep() override;
    void cure(rt::Instance& stoned);
};

// `snake_collision`: the creature parts. Its members run its creation and each-frame handlers
// before their own: the effect slot, and burning for 140 frames after a flame shot.
struct SnakeCollision : Creature {
    explicit SnakeCollision(const CreatureRow* r = nullptr) : Creature(r) {}
    void onCreate() override;
    void onStep() override;
};

inline constexpr int kRedBugLooks = 3;
inline constexpr double kRedBugScale = 1.5;
inline constexpr double kRedBugAwake = 250;  // px to the nearest movable body for the quick animation
inline constexpr double kRedBugThrow = 451;
inline constexpr int kPartBurnFrames = 140;

void registerBugs(rt::Registry& r);

}  // namespace game
