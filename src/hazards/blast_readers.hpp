#pragma once
// The readers of the explosion broadcast, all of them in one table: which kind reacts to which
// bomb's flag, within what reach, and how. Nothing else carries a blast: each reader asks, in its
// own each-frame handler, `blastReaches` (common/blast.hpp) with its flag, bomb kind and reach, and
// then reacts by itself. The hazards' own readers look their rows up here; the readers of other
// folders pass the same values to `blastReaches` in their own code, and the table test holds both
// to this table.
#include <limits>
#include <span>

#include "common/blast.hpp"
#include "common/colours.hpp"

namespace game {

enum class BlastOutcome {
    Burst,   // a firework of size 2 in the row's colour (with glass: and `snd_glass`), and it goes
    Cured,   // a black burst with glass, and the plain base of its kind stands in its place
    Thrown,  // every frame an impulse of 451 at its own centre, away from the first plain bomb
    Jitter,  // every frame an impulse of 20 in a random direction, unless it touches a bomb
    Lights,  // starts lighting: 10 frames of shake, then a big fire or a burning fireball
    Pushed,  // the plain bomb's own push (30 px, 50), and near a big fire it bursts
};

// A reach that any distance passes, while a bomb of the kind exists at all.
inline constexpr double kAnyDistance = std::numeric_limits<double>::infinity();

struct BlastReaderRow {
    rt::KindName reader;  // a kind; a family stands for its members without an each-frame handler
    double Globals::*flag;
    rt::KindName bomb;
    double reach;  // px between the boxes, strictly below
    BlastOutcome outcome;
    int colour = colour::black;  // of a burst
    bool glass = false;          // a burst that plays `snd_glass`
};

// Every row, readers in the order of their first row, each reader's rows in the order they are tried.
std::span<const BlastReaderRow> blastReaderRows();

// The rows of one reader, in the order they are tried.
std::span<const BlastReaderRow> blastRowsOf(rt::KindName reader);

// Whether the row's blast reaches `self` now. A row of the bomb's own kind at any distance asks only
// for the flag: the reader is itself a bomb of that kind, and the distance to one's own kind leaves
// oneself out.
bool blastRowReaches(const rt::Instance& self, const BlastReaderRow& row);

// The first of the reader's rows whose blast reaches `self` now, or nullptr.
const BlastReaderRow* blastHit(const rt::Instance& self, rt::KindName reader);

// The burst of a row at `self`: the firework, and `snd_glass` when the row says so. The reader then
// removes itself, after releasing what it holds.
void blastBurst(const rt::Instance& self, const BlastReaderRow& row);

}  // namespace game
