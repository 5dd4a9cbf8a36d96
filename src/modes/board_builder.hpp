#pragma once
// The random board of the random playground and the gravity chamber, as tables: the shape kinds
// with their bases and mascots, the four pools the shapes are drawn from, the areas things are
// scattered over and the extras. Every draw comes from the game's random generator, so a seeded
// run builds the same board; nothing here searches for a free spot, so nothing here can hang.
#include <array>
#include <span>
#include <vector>

#include "platform/runtime/game.hpp"

namespace game {

enum class BoardShape { Square, BigSquare, Circle, SpeedBall, Triangle, BigTriangle, BigBall, Diamond };

struct BoardShapeRow {
    BoardShape id;
    rt::KindName shape;
    rt::KindName mascot;  // none: the base step makes no mascot for it
    rt::KindName base;
    int burst;    // the colour of the one-shot at its base
    bool capped;  // more than kCap of them: all replaced by exactly kCap new ones
};
const BoardShapeRow& boardShapeRow(BoardShape s);
std::span<const BoardShapeRow> boardShapeRows();  // in the order the base step serves them

// Both ends included.
struct Area {
    int left, right, top, bottom;
};
inline constexpr Area kShapeArea{61, 960, 160, 630};
inline constexpr Area kExtrasArea{81, 940, 220, 600};
inline constexpr Area kWindmillArea{91, 930, 240, 560};
inline constexpr int kCap = 3;
inline constexpr rt::Vec2 kMascotsAt{256, 0};
inline constexpr double kWallProbe = 40;  // the square a wall attempt must keep off the controller

// The frames at which the controller's timers run the steps.
inline constexpr int kBaseStepAt = 1, kWallStepAt = 6, kExtrasStepAt = 10, kWakeAfter = 120;

enum class Extra { None, Pendulums, Windmills, Laser, Fireballs, BigBomb };

// What one board drew at its creation.
struct BoardDraw {
    int smallWalls = 0, bigWalls = 0, longWalls = 0, shapes = 0;
    std::array<BoardShape, 4> pools{};
    Extra extra = Extra::None;
};

// The draws, in the order the board makes them (the extra is drawn after the shapes, by the caller).
BoardDraw drawBoard(rt::Rng& rng);
Extra drawExtra(rt::Rng& rng);
rt::Vec2 randomPoint(rt::Rng& rng, const Area& a);

// A base the base step made, kept to wake it.
struct BoardBase {
    rt::InstanceRef base;
    rt::KindName shape;
};

// The builder's steps; `controller` is the mode controller whose area keeps walls off.
void buildShapes(const BoardDraw& d, rt::Rng& rng);
std::vector<BoardBase> buildBases(bool mascots, rt::Rng& rng);
void buildWalls(const BoardDraw& d, const rt::Instance& controller, rt::Rng& rng);
// `n` attempts at walls of a kind over an area; an attempt whose 40 px square meets the controller's
// own area is dropped, and a wall that lands on something removes itself.
void scatterWalls(rt::KindName wall, int n, const Area& area, const rt::Instance& controller, rt::Rng& rng);
void buildExtras(const BoardDraw& d, rt::Rng& rng);
void wakeBases(const std::vector<BoardBase>& bases);

}  // namespace game
