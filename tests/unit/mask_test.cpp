// Masks tested as Box2D shapes without a world: boxes, point tests and overlaps under scale,
// mirroring and rotation (counterclockwise on a screen whose y grows downward).
#include "platform/physics/mask.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/util/geom.hpp"

namespace {

using rt::Box;
using rt::MaskShape;
using rt::Placement;
using rt::Vec2;

// Edges in the mask's own coordinates, with the origin as the point that a placement scales and
// turns about. As y grows downward, t is the smaller of t and b.
MaskShape box(double l, double t, double r, double b) {
    MaskShape m;
    m.type = MaskShape::Type::Box;
    m.box = {l, t, r, b};
    return m;
}
MaskShape circle(Vec2 centre, double radius) {
    MaskShape m;
    m.type = MaskShape::Type::Circle;
    m.centre = centre;
    m.radius = radius;
    return m;
}
// The pieces together make one mask, so a shape with a notch, such as the L below, is given as two
// simple outlines.
MaskShape polygon(std::vector<std::vector<Vec2>> pieces) {
    MaskShape m;
    m.type = MaskShape::Type::Polygon;
    m.polygons = std::move(pieces);
    return m;
}
MaskShape none() {
    MaskShape m;
    m.type = MaskShape::Type::None;
    return m;
}
// Point k lies at k * 360 / n degrees. With n = 12 or 40 some points fall exactly on both axes, so
// the bounds are a clean -r to r.
MaskShape regular(int n, double r) {
    std::vector<Vec2> pts;
    for (int k = 0; k < n; ++k)
        pts.push_back({r * std::cos(2 * rt::kPi * k / n), r * std::sin(2 * rt::kPi * k / n)});
    return polygon({pts});
}
// The defaults place a mask unscaled, unmirrored and unturned; a negative scale mirrors it along
// that axis.
Placement at(Vec2 pos, double xs = 1, double ys = 1, double deg = 0) {
    return {pos, xs, ys, deg};
}

const MaskShape kSquare = box(-16, -16, 16, 16);
// Has its origin in a corner, unlike kSquare, so a mirror or a turn moves it to another place and
// a wrong sign shows in the result.
const MaskShape kTall = box(0, 0, 10, 20);
const MaskShape kTriangle = polygon({{{0, 0}, {10, 0}, {0, 10}}});

// `want` is in room coordinates, ordered left, top, right, bottom, also after a mirror has swapped
// the sides.
struct BoundsCase {
    std::string name;
    MaskShape mask;
    Placement at;
    Box want;
};

TEST(MaskBounds, FollowsScaleMirrorAndRotation) {
    // Half the diagonal of the 20 by 20 box: turned by 45 degrees, its corners reach about 14.14
    // from the centre.
    const double h = 10 * std::sqrt(2.0);
    // Scale comes first, then the turn, then the position. In "box scaled then turned" the 10 by
    // 20 box becomes 20 by 20, the turn takes it to x 0 to 20 and y -20 to 0, and adding (5, 5)
    // gives {5, -15, 25, 5}. Turning first would give {5, -5, 45, 5}. The circle at (10, 0) turns
    // about the origin too, so its centre ends at (0, -10).
    const BoundsCase cases[] = {
        {"square at a position", kSquare, at({100, 50}), {84, 34, 116, 66}},
        {"box scaled unevenly", kTall, at({0, 0}, 2, 0.5), {0, 0, 20, 10}},
        {"box mirrored in x", kTall, at({0, 0}, -1, 1), {-10, 0, 0, 20}},
        {"box mirrored in y", kTall, at({0, 0}, 1, -1), {0, -20, 10, 0}},
        // A quarter turn counterclockwise on screen takes right to up and down to right.
        {"box turned 90", kTall, at({0, 0}, 1, 1, 90), {0, -10, 20, 0}},
        {"box turned -90", kTall, at({0, 0}, 1, 1, -90), {-20, 0, 0, 10}},
        {"box turned 45", box(-10, -10, 10, 10), at({0, 0}, 1, 1, 45), {-h, -h, h, h}},
        {"box scaled then turned", kTall, at({5, 5}, 2, 1, 90), {5, -15, 25, 5}},
        {"circle scaled evenly", circle({5, 0}, 10), at({0, 0}, 2, 2), {-10, -20, 30, 20}},
        {"circle mirrored", circle({5, 0}, 10), at({0, 0}, -1, 1), {-15, -10, 5, 10}},
        {"circle turned about the origin", circle({10, 0}, 5), at({0, 0}, 1, 1, 90), {-5, -15, 5, -5}},
        {"circle scaled unevenly is an ellipse", circle({0, 0}, 10), at({0, 0}, 2, 1), {-20, -10, 20, 10}},
        {"ellipse turned 90", circle({0, 0}, 10), at({0, 0}, 2, 1, 90), {-10, -20, 10, 20}},
        {"triangle", kTriangle, at({0, 0}), {0, 0, 10, 10}},
        {"triangle given clockwise", polygon({{{0, 10}, {10, 0}, {0, 0}}}), at({0, 0}), {0, 0, 10, 10}},
        {"two pieces mirrored",
         polygon({{{0, 0}, {10, 0}, {0, 10}}, {{20, 0}, {30, 0}, {20, 5}}}),
         at({0, 0}, -1, 1),
         {-30, 0, 0, 10}},
        {"twelve points split into pieces", regular(12, 10), at({0, 0}), {-10, -10, 10, 10}},
        {"no mask is the position", none(), at({7, 9}, 3, 3, 45), {7, 9, 7, 9}},
        {"polygon without points is the position", polygon({}), at({7, 9}), {7, 9, 7, 9}},
        {"scale 0 is a point", kSquare, at({5, 5}, 0, 0), {5, 5, 5, 5}},
        {"flattened box is a line", kSquare, at({0, 0}, 1, 0), {-16, 0, 16, 0}},
        {"far from the room's corner", kSquare, at({100000, 20000}), {99984, 19984, 100016, 20016}},
    };
    for (const auto& c : cases) {
        // Adds the row's name to a failure message, which would otherwise show just the shared
        // line in the loop.
        SCOPED_TRACE(c.name);
        Box got = rt::maskBounds(c.mask, c.at);
        // The root of 2 and the sines of a turn are not exact in floating point, so the edges are
        // compared within a thousandth.
        EXPECT_NEAR(got.l, c.want.l, 1e-3);
        EXPECT_NEAR(got.t, c.want.t, 1e-3);
        EXPECT_NEAR(got.r, c.want.r, 1e-3);
        EXPECT_NEAR(got.b, c.want.b, 1e-3);
    }
}

struct PointCase {
    std::string name;
    MaskShape mask;
    Placement at;
    // In room coordinates, like the placement: with the box at (100, 100), the point (105, 110) is
    // 5 right and 10 down inside it.
    Vec2 p;
    bool inside;
};

TEST(MaskPoint, InsideAndOutside) {
    // An upright of x 0 to 10, y 0 to 30 and a foot of x 10 to 30, y 20 to 30. The point (25, 10)
    // lies within their common bounds but in neither piece, so a test by bounds alone would get it
    // wrong.
    const MaskShape lShape =
        polygon({{{0, 0}, {10, 0}, {10, 30}, {0, 30}}, {{10, 20}, {30, 20}, {30, 30}, {10, 30}}});
    // Turned by 90, the tall box covers x 0 to 20 and y -10 to 0, which takes in (15, -5) and
    // leaves out (5, 15). The triangle's slope is x + y = 10: (2, 2) adds to 4 and (8, 8) to 16. A
    // mask of type None holds no point, not even the position that maskBounds reports for it.
    const PointCase cases[] = {
        {"box, inside", kTall, at({100, 100}), {105, 110}, true},
        {"box, right of it", kTall, at({100, 100}), {111, 110}, false},
        {"turned box, where it turned to", kTall, at({0, 0}, 1, 1, 90), {15, -5}, true},
        {"turned box, where it was", kTall, at({0, 0}, 1, 1, 90), {5, 15}, false},
        {"mirrored box, mirrored side", kTall, at({0, 0}, -1, 1), {-5, 10}, true},
        {"mirrored box, old side", kTall, at({0, 0}, -1, 1), {5, 10}, false},
        {"scaled circle, inside the rim", circle({5, 0}, 10), at({0, 0}, 2, 2), {29, 0}, true},
        {"scaled circle, past the rim", circle({5, 0}, 10), at({0, 0}, 2, 2), {31, 0}, false},
        {"ellipse, along the long axis", circle({0, 0}, 10), at({0, 0}, 2, 1), {19, 0}, true},
        {"ellipse, past the short axis", circle({0, 0}, 10), at({0, 0}, 2, 1), {0, 11}, false},
        {"triangle, near the corner", kTriangle, at({0, 0}), {2, 2}, true},
        {"triangle, beyond the slope", kTriangle, at({0, 0}), {8, 8}, false},
        {"L of two pieces, in the foot", lShape, at({0, 0}), {25, 25}, true},
        {"L of two pieces, in the notch", lShape, at({0, 0}), {25, 10}, false},
        {"no mask holds no point", none(), at({0, 0}), {0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rt::maskContainsPoint(c.mask, c.at, c.p), c.inside);
    }
}

struct OverlapCase {
    std::string name;
    MaskShape a;
    Placement pa;
    MaskShape b;
    Placement pb;
    bool overlap;
};

TEST(MaskOverlap, PairsOfPlacedMasks) {
    // Small enough to lie on one side of the triangle: mirrored, that covers x -10 to 0, so (-5,
    // 2) hits it and (5, 2) misses.
    const MaskShape small = box(-1, -1, 1, 1);
    // Upright squares reach 16 + 16 = 32, and touching at exactly 32 counts as overlap. Turned by
    // 45, one reaches 22.6 and so 38.6 with its neighbour, enough for the gap of 37. Two turned
    // ones reach 45.3, short of 46. The rows far out repeat this at 31 and 33, where coordinates
    // are large and precision is lower.
    const OverlapCase cases[] = {
        {"squares apart", kSquare, at({0, 0}), kSquare, at({40, 0}), false},
        {"squares overlapping", kSquare, at({0, 0}), kSquare, at({30, 0}), true},
        {"squares edge to edge", kSquare, at({0, 0}), kSquare, at({32, 0}), true},
        {"upright square short of its neighbour", kSquare, at({0, 0}), kSquare, at({37, 0}), false},
        {"square turned 45 reaches its neighbour", kSquare, at({0, 0}, 1, 1, 45), kSquare, at({37, 0}), true},
        // The boxes overlap but the round edge misses the corner: the test is exact, not by boxes.
        {"circle misses a box corner", circle({0, 0}, 10), at({0, 0}), box(0, 0, 10, 10), at({8, 8}), false},
        {"circle reaches a box corner", circle({0, 0}, 10), at({0, 0}), box(0, 0, 10, 10), at({6, 6}), true},
        {"ellipse reaches sideways", circle({0, 0}, 10), at({0, 0}, 2, 1), kSquare, at({30, 0}), true},
        {"ellipse short upward", circle({0, 0}, 10), at({0, 0}, 2, 1), kSquare, at({0, 30}), false},
        {"mirrored triangle, old side", kTriangle, at({0, 0}, -1, 1), small, at({5, 2}), false},
        {"mirrored triangle, new side", kTriangle, at({0, 0}, -1, 1), small, at({-5, 2}), true},
        {"point of a zero-scale mask inside", kSquare, at({5, 5}, 0, 0), kSquare, at({0, 0}), true},
        {"no mask overlaps nothing", none(), at({0, 0}), kSquare, at({0, 0}), false},
        {"far out, overlapping", kSquare, at({100000, 50000}), kSquare, at({100031, 50000}), true},
        {"far out, apart", kSquare, at({100000, 50000}), kSquare, at({100033, 50000}), false},
        // Equal boxes shifted along their diagonal: a symmetric case the distance search gave up on.
        {"equal boxes a pixel off along the diagonal", box(-32, -32, 32, 32), at({300, 300}),
         box(-32, -32, 32, 32), at({301, 301}), true},
        {"equal boxes five pixels off along the diagonal", box(-24, -24, 24, 24), at({300, 300}),
         box(-24, -24, 24, 24), at({305, 305}), true},
        {"equal boxes in the same place", kSquare, at({50, 50}), kSquare, at({50, 50}), true},
        {"turned squares corner to corner, apart", kSquare, at({0, 0}, 1, 1, 45), kSquare,
         at({46, 0}, 1, 1, 45), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rt::masksOverlap(c.a, c.pa, c.b, c.pb), c.overlap);
        // The answer must not depend on which mask comes first, so each row is also run with the
        // pair swapped.
        EXPECT_EQ(rt::masksOverlap(c.b, c.pb, c.a, c.pa), c.overlap) << "reversed";
    }
}

// Outlines Box2D would refuse (too many points, all on a line, all on one spot, not a number) still
// give a usable mask, never an assertion.
TEST(MaskOverlap, DegenerateOutlinesStaySafe) {
    // Three points in a row enclose no area, but the mask still acts as a line from (0, 0) to (20,
    // 0). The square at (10, 10) spans y -6 to 26 and crosses it; at (10, 30) it starts at y 14
    // and misses.
    const MaskShape line = polygon({{{0, 0}, {10, 0}, {20, 0}}});
    // Points within a thousandth of each other act as a single spot at (3, 3), which the box
    // around that place must still hit.
    const MaskShape spot = polygon({{{3, 3}, {3, 3}, {3, 3.001}}});
    const MaskShape nan = polygon({{{NAN, 0}, {10, 0}, {0, 10}}});
    const MaskShape many = regular(40, 10);
    EXPECT_TRUE(rt::masksOverlap(line, at({0, 0}), kSquare, at({10, 10})));
    EXPECT_FALSE(rt::masksOverlap(line, at({0, 0}), kSquare, at({10, 30})));
    EXPECT_TRUE(rt::masksOverlap(spot, at({0, 0}), box(-1, -1, 1, 1), at({3, 3})));
    // With a coordinate that is not a number, the mask holds no point here, although (2, 2) would
    // lie inside the triangle if that corner were at (0, 0).
    EXPECT_FALSE(rt::maskContainsPoint(nan, at({0, 0}), {2, 2}));
    // The 40-point outline has a corner at (10, 0), so 9.9 is just inside and 10.1 just outside:
    // reducing or splitting the points must keep the shape close to this.
    EXPECT_TRUE(rt::maskContainsPoint(many, at({0, 0}), {9.9, 0}));
    EXPECT_FALSE(rt::maskContainsPoint(many, at({0, 0}), {10.1, 0}));
}

}  // namespace
