/*
 * Turns random draws into a playable board: first the numbers and shape pools, then the instances
 * made from them. The draw functions only fill in or return values; the build functions read them
 * and create instances through one helper that tolerates kinds that are not built. Bases depend on
 * which shapes stand in the world, so shapes must be built before them, and the bases start
 * inactive until the wake call gets the list that building them returned. Randomness comes from
 * the generator passed in, so the order of draws is part of the result.
 */
#include "modes/board_builder.hpp"

#include "common/colours.hpp"
#include "common/kinds.hpp"
#include "common/services.hpp"

namespace game {

namespace {

using S = BoardShape;

// clang-format off
constexpr std::array<BoardShapeRow, 8> kShapes{{
    // shape, its kind, mascot (random playground only), base, burst colour, capped
    {S::Square,      kind::block,        kind::m_square,       kind::block_end,        colour::blue,   false},
    {S::BigSquare,   kind::block_big,    kind::m_giantblock,   kind::big_square_end,   colour::grey,   true},
    {S::Circle,      kind::circle,       kind::m_circle,       kind::circle_end,       colour::red,    false},
    {S::SpeedBall,   kind::speed_ball,   kind::mad_circle,     kind::speedball_end,    colour::orange, false},
    {S::Triangle,    kind::triangle,     kind::m_triangle,     kind::triangle_end,     colour::green,  false},
    {S::BigTriangle, kind::big_triangle, {},                   kind::big_triangle_end, colour::yellow, true},
    {S::BigBall,     kind::big_ball,     kind::m_giant_circle, kind::big_ball_end,     colour::orange, false},
    {S::Diamond,     kind::diamond,      {},                   kind::diamond_end,      colour::purple, false},
}};

// Pool 1 leans to the plain shapes and now and then brings a rare one; the others keep to plain ones.
constexpr std::array<S, 14> kPool1{S::Square, S::Square, S::Circle, S::Circle, S::Triangle, S::Triangle,
                                   S::BigTriangle, S::Circle, S::BigSquare, S::Diamond, S::SpeedBall,
                                   S::Square, S::Triangle, S::Circle};
constexpr std::array<S, 3> kPool2{S::Square, S::Circle, S::Triangle};
constexpr std::array<S, 4> kPool3{S::Square, S::BigSquare, S::Circle, S::Triangle};
// Circle stands twice, so this pool yields it in two draws out of four; repeats are the weights
// here as in pool 1, where it has 4 of the 14 places.
constexpr std::array<S, 4> kPool4{S::Square, S::Circle, S::Triangle, S::Circle};

// An extra: what it scatters, how many (min .. max), over which area.
struct ExtraRow {
    Extra extra;
    rt::KindName kind;
    int min, max;
    Area area;
};
// Rows are found by searching for the extra, so their order is free, unlike that of the shape
// table.
constexpr std::array<ExtraRow, 5> kExtras{{
    {Extra::Pendulums, kind::wahadlo_random,  1, 4, kExtrasArea},    // made with the walls, to hang on them
    {Extra::Windmills, kind::windmill,        1, 3, kWindmillArea},
    {Extra::Laser,     kind::laser_target,    1, 4, kExtrasArea},    // after its cannon
    {Extra::Fireballs, kind::fireball_random, 1, 3, kExtrasArea},
    {Extra::BigBomb,   kind::bomb_complete,   1, 1, kExtrasArea},
}};
// The extras' mascots, made in both modes once the extras stand.
struct ExtraMascotRow {
    rt::KindName trigger, mascot;
};
constexpr std::array<ExtraMascotRow, 3> kExtraMascots{{
    {kind::fireball_random, kind::fireball_mascot},
    {kind::bomb_complete,   kind::bomb_mascot},
    {kind::laser_target,    kind::cristal_mascot},
}};
// The extra for each draw 0 .. 13; below 9 none.
constexpr int kExtraBound = 13, kFirstExtra = 9;
// clang-format on

template <size_t N>
S pick(rt::Rng& rng, const std::array<S, N>& pool) {
    // Both bounds of the draw are inclusive, hence N - 1 for the last index.
    return pool[static_cast<size_t>(rng.irandom(0, static_cast<int>(N) - 1))];
}

// A kind the game does not build yet is skipped: the board is made without it.
rt::Instance* make(rt::KindName k, rt::Vec2 p) {
    return createIfBuilt(k, p.x, p.y);
}

// Gives nullptr for None. The callers dereference the result untested, so every other extra they
// can be handed needs a row.
const ExtraRow* extraRow(Extra e) {
    for (const ExtraRow& r : kExtras)
        if (r.extra == e) return &r;
    return nullptr;
}

void scatter(const ExtraRow& r, rt::Rng& rng) {
    int n = rng.irandom(r.min, r.max);
    for (int i = 0; i < n; ++i) make(r.kind, randomPoint(rng, r.area));
}

}  // namespace

const BoardShapeRow& boardShapeRow(BoardShape s) {
    // Indexes by the enumerator's value, so the table rows must stand in the order of the enum.
    return kShapes[static_cast<size_t>(s)];
}

std::span<const BoardShapeRow> boardShapeRows() {
    return kShapes;
}

rt::Vec2 randomPoint(rt::Rng& rng, const Area& a) {
    // Separate statements fix x as the first draw and y as the second.
    double x = rng.irandom(a.left, a.right);
    double y = rng.irandom(a.top, a.bottom);
    return {x, y};
}

BoardDraw drawBoard(rt::Rng& rng) {
    BoardDraw d;
    // Ranges with the offsets: 3 to 18 small walls here, 2 to 22 shapes below. The extra is not
    // drawn here.
    d.smallWalls = 3 + rng.irandom(0, 15);
    d.bigWalls = rng.irandom(0, 10);
    d.longWalls = rng.irandom(0, 10);
    d.shapes = 2 + rng.irandom(0, 20);
    // A braced list evaluates left to right, so the pools are drawn in order. Each gives one
    // shape, kept for the whole board.
    d.pools = {pick(rng, kPool1), pick(rng, kPool2), pick(rng, kPool3), pick(rng, kPool4)};
    return d;
}

Extra drawExtra(rt::Rng& rng) {
    int e = rng.irandom(0, kExtraBound);
    // Draws 0 to 8 give None, 9 gives enum value 1 and 13 gives value 5, so the extras must be
    // numbered 1 to 5.
    return e < kFirstExtra ? Extra::None : static_cast<Extra>(e - kFirstExtra + 1);
}

void buildShapes(const BoardDraw& d, rt::Rng& rng) {
    // No free-spot test: shapes may be born overlapping and push apart.
    for (int i = 0; i < d.shapes; ++i) {
        // Picks one of the four drawn slots, so a board has at most four kinds from here; a shape
        // drawn into two slots comes up half the time.
        const BoardShapeRow& r = boardShapeRow(d.pools[static_cast<size_t>(rng.irandom(0, 3))]);
        make(r.shape, randomPoint(rng, kShapeArea));
    }
}

std::vector<BoardBase> buildBases(bool mascots, rt::Rng& rng) {
    std::vector<BoardBase> bases;
    for (const BoardShapeRow& r : kShapes) {
        if (!rt::exists(r.shape)) continue;
        if (mascots && r.mascot) make(r.mascot, kMascotsAt);
        rt::Instance* b = make(r.base, randomPoint(rng, kShapeArea));
        // Without a base the cap below is skipped too, and the kind gets no entry in the list.
        if (!b) continue;
        oneShotAt(*b, rt::OneShotKind::Explosion, 1, rt::Colour::fromBgr(r.burst));
        b->phy().setActive(false);  // inert until the wake step: nothing scores before it
        bases.push_back({b, r.shape});
        // Over the cap, the whole kind is cleared and exactly kCap fresh ones are scattered,
        // rather than the surplus being trimmed.
        if (r.capped && rt::count(r.shape) > kCap) {
            rt::with(r.shape, [](rt::Instance& s) { s.destroy(); });
            for (int i = 0; i < kCap; ++i) make(r.shape, randomPoint(rng, kShapeArea));
        }
    }
    return bases;
}

void scatterWalls(rt::KindName wall, int n, const Area& area, const rt::Instance& controller, rt::Rng& rng) {
    const rt::Box keepOff = controller.bbox();
    // The probe is a square centred on the point, the same for every wall kind. Touching edges
    // count as meeting: with h at 8 and the box's left edge at 100, x = 92 meets if the heights
    // overlap too, and 91 does not.
    const double h = kWallProbe / 2;
    for (int i = 0; i < n; ++i) {
        rt::Vec2 p = randomPoint(rng, area);
        bool meets =
            p.x - h <= keepOff.r && p.x + h >= keepOff.l && p.y - h <= keepOff.b && p.y + h >= keepOff.t;
        // A meeting point is dropped, not drawn again, so n is an upper limit.
        if (!meets) make(wall, p);
    }
}

void buildWalls(const BoardDraw& d, const rt::Instance& controller, rt::Rng& rng) {
    scatterWalls(kind::wall1, d.smallWalls, kShapeArea, controller, rng);
    scatterWalls(kind::wall_big, d.bigWalls, kShapeArea, controller, rng);
    scatterWalls(kind::wall_long, d.longWalls, kShapeArea, controller, rng);
    if (d.extra == Extra::Pendulums) scatter(*extraRow(Extra::Pendulums), rng);
}

void buildExtras(const BoardDraw& d, rt::Rng& rng) {
    if (d.extra == Extra::Laser) make(kind::laser_cannon, randomPoint(rng, kExtrasArea));
    if (d.extra != Extra::None && d.extra != Extra::Pendulums) scatter(*extraRow(d.extra), rng);
    // Goes by what stands in the world, not by the drawn extra.
    for (const ExtraMascotRow& m : kExtraMascots)
        if (rt::exists(m.trigger)) make(m.mascot, kMascotsAt);
}

void wakeBases(const std::vector<BoardBase>& bases) {
    // The reference may have emptied since the base was built, and a base whose shape has no
    // instance left stays inactive.
    for (const BoardBase& b : bases)
        if (rt::Instance* base = b.base.get(); base && rt::exists(b.shape)) base->phy().setActive(true);
}

}  // namespace game
