#pragma once
// The cannon arena: the room holds the cannon and the circles; its controller boxes the circle base
// in four plain walls, scatters armoured and random walls over a band of the room and, one run in
// three, a few snake monsters. The finger pulls half as hard as in the random playground.
#include "modes/board_builder.hpp"
#include "play/control.hpp"

namespace game {

struct ArenaDraw {
    int smallWalls = 0, bigWalls = 0, longWalls = 0, armouredWalls = 0;
    bool snakes = false;
};

struct ArenaController : Control {
    ArenaController();
    ArenaDraw board;
    void onCreate() override;
    void onTimer0() override;  // the boxed circle base and its mascot
    void onTimer1() override;  // armoured walls, then random walls
    void onTimer2() override;  // the snakes
};

// `panzer_wall`: an armoured wall, fixed; no shot breaks it.
struct ArmouredWall : rt::Instance {};

inline constexpr Area kArenaWallArea{61, 960, 180, 450};
inline constexpr Area kArenaBaseArea{61, 960, 190, 290};
inline constexpr Area kArenaSnakeArea{91, 930, 240, 400};
inline constexpr double kBaseBoxReach = 32;

void registerCannonArena(rt::Registry& r);

}  // namespace game
