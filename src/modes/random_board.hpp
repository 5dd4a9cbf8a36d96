#pragma once
// The pieces of the bonus modes' random boards: three random walls under their family, which
// vanish when born on something and burn only in the random fire; the random fire, which walks
// along random walls; and the random burning ball, which lights walls and turns into cannon
// ammunition. (The random pendulum hangs with the other hinged pieces.)
#include "platform/runtime/game.hpp"

namespace game {

// What a random wall leaves and what a cannon ball's hit may add.
enum class WallBonus { None, Fireball, Bomb };
struct RandomWallRow {
    rt::KindName name;
    rt::KindName debris;   // the piece left when it breaks
    rt::KindName burnt;    // the burnt wall left when the random fire reaches it
    double cannonDivisor;  // the nearest circle's speed over this is the piece's speed
    WallBonus bonus;       // rolled on a cannon ball's hit
    int bonusBound;        // the roll is 0 .. bound; the bound itself wins
};
const RandomWallRow* findRandomWallRow(rt::KindName kind);

inline constexpr int kRandomWallLooks = 6;
inline constexpr double kLongWallSideX = 45, kLongWallSideY = 48;

// `wall_parent`: an instance born overlapping one of its members removes itself.
struct RandomWallFamily : rt::Instance {
    void onCreate() override;
    void collideOnly(rt::Instance&) {}
};

// `wall1`, `wall_long`, `wall_big`, by their row.
struct RandomWall : RandomWallFamily {
    explicit RandomWall(const RandomWallRow* r) : row(r) {}
    const RandomWallRow* row;
    void onCreate() override;
    void onStep() override;  // big bomb, bomb-shot blast, random fire: each that holds acts
    void escort(rt::Instance& escort);
    void breakUp(rt::KindName speedSource, double divisor);
};

// `fire_flame_random`: lives 30 frames; from its 11th frame it plants a new fire on each of its
// five nearest random walls that lies within 60 px.
struct RandomFire : rt::Instance {
    static constexpr int kTargets = 5;
    double age = 0;
    std::vector<rt::InstanceRef> targets;
    void onCreate() override;
    void onStep() override;
    void onTimer0() override;
    void onRoomEnd() override;
};

// `fireball_random`: a loose burning ball. Near the cannon it becomes its ammunition; on a random
// wall it starts the random fire, on the levels' pieces the levels' fire.
struct RandomFireball : rt::Instance {
    void onCreate() override;
    void onStep() override;
    void onRoomEnd() override;
    void randomWall(rt::Instance& wall);
    void levelPiece(rt::Instance& piece);
    void portal(rt::Instance& entry);
};

inline constexpr int kRandomFireFrames = 30;
inline constexpr double kRandomFireReach = 60;
inline constexpr double kFireballToCannon = 20;

void registerRandomBoard(rt::Registry& r);

}  // namespace game
