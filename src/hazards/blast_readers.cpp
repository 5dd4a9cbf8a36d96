/*
 * Holds the table of which kinds react to which bomb flag, and answers whether a blast reaches an
 * instance now. The table is written as compact groups, which are expanded once into flat rows
 * where each reader's rows lie side by side. Lookups cut out one reader's run of rows and try them
 * in order, so the order of the groups is also the order of priority. A caller takes the first hit
 * from `blastHit`, or walks all the rows itself as `Bomb::onStep` does, and then carries out the
 * reaction.
 */
#include "hazards/blast_readers.hpp"

#include <vector>

#include "common/kinds.hpp"
#include "common/sound.hpp"
#include "hazards/hazards_common.hpp"

namespace game {

namespace {

struct Reach {
    // A pointer to member, so the row names the flag and its current value is read from the
    // globals at each test.
    double Globals::*flag;
    rt::KindName bomb;
    double reach;
};

// Readers that share their reaches and reaction, as the broadcast's list gives them.
struct Group {
    std::vector<rt::KindName> readers;
    std::vector<Reach> reaches;
    BlastOutcome outcome;
    int colour = colour::black;
    bool glass = false;
};

constexpr Reach bigBomb(double reach) {
    return {&Globals::bang, kind::bomb_complete, reach};
}
// The plain, green and red bombs at one reach, the green and red first as the bases try them.
std::vector<Reach> smallBombs(double reach) {
    return {{&Globals::destroyer1, kind::bomb_green, reach},
            {&Globals::destroyer2, kind::bomb_red, reach},
            {&Globals::destroyer, kind::bomb, reach}};
}
// The big bomb comes last: `bigAndSmall(60, 35)` gives green, red and plain at 35, then big at 60.
// Within a group the outcome is shared, so this order only decides which row is returned.
std::vector<Reach> bigAndSmall(double big, double small) {
    std::vector<Reach> r = smallBombs(small);
    r.push_back(bigBomb(big));
    return r;
}

using O = BlastOutcome;
namespace k = kind;

// clang-format off
std::vector<Group> groups() {
    // A reader may stand in several groups, and the earlier group wins in `blastHit`. An infected
    // base within reach of both a small and the big bomb is cured, because its Cured group
    // precedes its Burst group; swapping them would destroy it.
    return {
        // The shapes, each in its own colour.
        {{k::block},        {bigBomb(60)}, O::Burst, colour::blue,   true},
        {{k::circle},       {bigBomb(60)}, O::Burst, colour::red,    true},
        {{k::triangle},     {bigBomb(60)}, O::Burst, colour::green,  true},
        {{k::block_big},    {bigBomb(60)}, O::Burst, colour::grey,   true},
        {{k::green_ball},   {bigBomb(60)}, O::Burst, colour::red,    true},
        {{k::big_triangle}, {bigBomb(60)}, O::Burst, colour::yellow, true},
        {{k::big_ball},     {bigBomb(60)}, O::Burst, colour::orange, true},
        {{k::speed_ball},   {bigBomb(60)}, O::Burst, colour::orange, true},
        // Awake infected bases: cured by a small bomb right beside them, destroyed by the big one.
        {{k::stoned_block_base_on, k::circle_base_stoned_on, k::triangle_base_stoned_on},
         smallBombs(10), O::Cured, colour::black, true},
        {{k::stoned_block_base_on, k::circle_base_stoned_on, k::triangle_base_stoned_on},
         {bigBomb(60)}, O::Burst, colour::blue, true},
        {{k::map_wasted, k::map_round_wasted}, bigAndSmall(60, 35), O::Burst, colour::white, true},
        {{k::glass}, bigAndSmall(60, 35), O::Burst, colour::white, true},
        {{k::zaslona_square, k::zaslona_square_2, k::zaslona_1, k::zaslona_2, k::srodek_zaslony, k::zaslona_3,
          k::zaslona_4}, {bigBomb(60)}, O::Burst, colour::darkGrey},
        {{k::snk_body1, k::snk_body2, k::snk_body3, k::snk_body4, k::snk_body5},
         bigAndSmall(60, 10), O::Burst, colour::darkGrey},
        {{k::magnet_body1, k::magnet_body2, k::magnet_body3, k::magnet_body4, k::magnet_body5},
         bigAndSmall(60, 10), O::Burst, colour::darkGrey},
        {{k::red_bug}, {bigBomb(60)}, O::Burst, colour::white, true},
        {{k::red_bug}, {{&Globals::destroyer, k::bomb, 30}}, O::Thrown},
        {{k::map, k::map_false, k::map_round, k::map_long, k::map_big, k::map_small_triangle, k::map_brick,
          k::map_big_brick, k::map_long_brick, k::map_small_triangle_brick}, {bigBomb(50)}, O::Burst},
        {{k::ghostwall1, k::ghostwall2}, {bigBomb(50)}, O::Burst},
        {{k::furball, k::brick, k::brick_square}, {bigBomb(50)}, O::Burst},
        {{k::zawias, k::mlotek, k::mlotek2, k::zawias_podwojny_B}, {bigBomb(50)}, O::Burst},
        {{k::wahadlo}, {bigBomb(50)}, O::Burst, colour::green},
        {{k::wiatrak}, {bigBomb(50)}, O::Burst, colour::purple},
        {{k::magnes}, {bigBomb(50)}, O::Burst, colour::blue},
        {{k::elektro_machine}, {bigBomb(50)}, O::Burst},
        {{k::wall1, k::wall_long, k::wall_big}, {bigBomb(50)}, O::Burst},
        {{k::wahadlo_random}, {bigBomb(50)}, O::Burst, colour::green},
        {{k::mobile_parent}, {bigBomb(50)}, O::Burst},
        // The plain bomb's own push comes first: a frame with both flags up pushes, then bursts.
        {{k::bomb}, {{&Globals::destroyer, k::bomb, kAnyDistance}}, O::Pushed},
        {{k::bomb, k::bomb_green, k::bomb_red}, {bigBomb(50)}, O::Burst},
        {{k::brick}, {{&Globals::destroyer, k::bomb, kAnyDistance}}, O::Jitter},
        {{k::fire_not, k::wegiel_no_fire}, bigAndSmall(35, 15), O::Lights},
    };
}
// clang-format on

// Rows by reader, each reader's rows together in the order of the groups above.
std::vector<BlastReaderRow> expand() {
    std::vector<Group> gs = groups();
    std::vector<rt::KindName> order;
    for (const Group& g : gs)
        for (rt::KindName r : g.readers) {
            // Kinds are compared by slot. A reader keeps the place of its first appearance,
            // however many groups name it.
            bool seen = false;
            for (rt::KindName o : order) seen = seen || o.slot == r.slot;
            if (!seen) order.push_back(r);
        }
    std::vector<BlastReaderRow> rows;
    // Walking all the groups once per reader brings its scattered rows together. `brick` gets its
    // Burst row for `bang` at 50 first, then its Jitter row from a later group. `blastRowsOf`
    // relies on this, as it stops at the first row of another reader.
    for (rt::KindName r : order)
        for (const Group& g : gs)
            for (rt::KindName gr : g.readers)
                if (gr.slot == r.slot)
                    for (const Reach& re : g.reaches)
                        rows.push_back({r, re.flag, re.bomb, re.reach, g.outcome, g.colour, g.glass});
    return rows;
}

const std::vector<BlastReaderRow>& table() {
    // Built on the first call and never changed afterwards, so the spans and row pointers handed
    // out stay valid.
    static const std::vector<BlastReaderRow> rows = expand();
    return rows;
}

}  // namespace

std::span<const BlastReaderRow> blastReaderRows() {
    return table();
}

// Matches the exact kind and never climbs to a family: the shells get the family's rows because
// `BombParent::onStep` passes `mobile_parent`. A kind without rows leaves `from` at the end and
// gets an empty span.
std::span<const BlastReaderRow> blastRowsOf(rt::KindName reader) {
    std::span<const BlastReaderRow> all = table();
    size_t from = 0;
    while (from < all.size() && all[from].reader.slot != reader.slot) ++from;
    size_t to = from;
    while (to < all.size() && all[to].reader.slot == reader.slot) ++to;
    return all.subspan(from, to - from);
}

bool blastRowReaches(const rt::Instance& self, const BlastReaderRow& row) {
    // Holds for the plain bomb's Pushed row. The Jitter row of `brick` has the same infinite reach
    // but another reader kind, so it takes the distance test below.
    if (row.reach == kAnyDistance && row.reader.slot == row.bomb.slot) return G().*row.flag == 1;
    return blastReaches(self, row.flag, row.bomb, row.reach);
}

// The result points into the shared table, so the caller must not free it. Later rows are not
// tried after a hit.
const BlastReaderRow* blastHit(const rt::Instance& self, rt::KindName reader) {
    for (const BlastReaderRow& row : blastRowsOf(reader))
        if (blastRowReaches(self, row)) return &row;
    return nullptr;
}

// Does not look at `row.outcome`, so a caller whose rows have mixed outcomes must branch first, as
// `Bomb::onStep` does for Pushed.
void blastBurst(const rt::Instance& self, const BlastReaderRow& row) {
    hazards::effectAt(self, rt::OneShotKind::Firework, 2, row.colour);
    if (row.glass) sfx("snd_glass");
}

}  // namespace game
