// Lightning bolts and tiled ropes, on a Draw whose log records every line and picture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/drawing.hpp"
#include "platform/gfx/draw_log.hpp"
#include "platform/gfx/null_backend.hpp"
#include "platform/gfx/sprites.hpp"
#include "platform/util/geom.hpp"

namespace game::effects {
namespace {

// Runs drawLightning and drawRope on a Draw over a null backend and checks them by what its log
// recorded. Before each test SetUp loads one rope picture, makes the Draw and begins a frame with
// the view at 100, 50. The tests then draw, and lines() or pieces() picks the strokes or sprites
// out of the log in the order they were drawn, which the pairing and joining checks depend on. A
// test that draws repeatedly clears the log before each round, or the earlier records would be
// counted again. The generator has a fixed seed, so the random bolts repeat from run to run.
struct Drawing : ::testing::Test {
    rt::NullBackend backend;
    rt::SpriteSet sprites;
    // Made in SetUp once the sprites are loaded. It is declared after backend and sprites, so it
    // is destroyed before them.
    std::unique_ptr<rt::Draw> draw;
    rt::Rng rng{5};

    void SetUp() override {
        std::vector<std::string> errors;
        // One piece is 16 wide with its origin at the middle of its left edge, so a recorded
        // position is where the piece starts. A failed load ends SetUp here, and the test body is
        // then skipped.
        ASSERT_TRUE(sprites.loadText(R"({"rope16": {"size": [16, 6], "origin": [0, 3],
            "layers": [{"shape": "rect", "fill": "#806040"}]}})",
                                     "test sprites", errors));
        draw = std::make_unique<rt::Draw>(backend, sprites);
        rt::View view;
        // The view does not start at 0, 0, so a visibility check that forgot the view's position
        // would fail the cases below.
        view.pos = {100, 50};
        draw->beginFrame(view);
    }
    // Returns copies, so a result stays usable after the log is cleared.
    std::vector<rt::DrawRecord> lines() {
        std::vector<rt::DrawRecord> out;
        for (const auto& r : draw->log().records())
            if (r.what == rt::DrawKind::Line) out.push_back(r);
        return out;
    }
    std::vector<rt::DrawRecord> pieces() {
        std::vector<rt::DrawRecord> out;
        for (const auto& r : draw->log().records())
            if (r.what == rt::DrawKind::Sprite) out.push_back(r);
        return out;
    }
    // In these tests s0 and s1 bound the step along the bolt, while o0 and o1 govern how far the
    // corners stray from the straight line.
    void bolt(double x1, double y1, double x2, double y2, double s0, double s1, double o0, double o1) {
        drawLightning(*draw, rng, x1, y1, x2, y2, s0, s1, o0, o1);
    }
};

// Signed distance of p from the line through a and b (positive to the left going from a to b).
double sideOffset(rt::Vec2 a, rt::Vec2 b, rt::Vec2 p) {
    double len = std::hypot(b.x - a.x, b.y - a.y);
    // The cross product divided by the length gives the distance. From (200, 400) to (600, 400)
    // the point (210, 403) gives 400 * 3 / 400 = 3. The points a and b must differ, or this
    // divides by zero.
    return ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / len;
}

TEST_F(Drawing, ABoltRunsExactlyFromStartToEndInPairedStrokes) {
    draw->setColour(rt::Colour::fromBgr(16776960));
    draw->setAlpha(0.8);
    for (int trial = 0; trial < 20; ++trial) {
        draw->log().clear();
        bolt(300, 300, 400, 300, 5, 15, 3, 20);
        auto l = lines();
        // An odd count must stop the test, since the loop below reads l[i + 1].
        ASSERT_EQ(l.size() % 2, 0u);
        size_t segments = l.size() / 2;
        // 100 pixels in steps of 5 to 15: from 7 to 20 corners, about ten.
        EXPECT_GE(segments, 7u);
        EXPECT_LE(segments, 21u);
        EXPECT_EQ(l.front().pos, (rt::Vec2{300, 300}));
        EXPECT_EQ(l.back().pos2, (rt::Vec2{400, 300})) << "ends exactly at the end point";
        // Even entries are the wide, faint strokes and odd ones the narrow, stronger strokes on
        // the same segment.
        for (size_t i = 0; i < l.size(); i += 2) {
            const rt::DrawRecord& wide = l[i];
            const rt::DrawRecord& narrow = l[i + 1];
            EXPECT_EQ(wide.pos, narrow.pos);
            EXPECT_EQ(wide.pos2, narrow.pos2);
            EXPECT_DOUBLE_EQ(wide.scale.x, 3.7);
            EXPECT_DOUBLE_EQ(narrow.scale.x, 1.3);
            // The bolt's own alpha multiplies the caller's: 0.8 becomes 0.24 for the wide stroke
            // and 0.56 for the narrow one.
            EXPECT_DOUBLE_EQ(wide.alpha, 0.8 * 0.3);
            EXPECT_DOUBLE_EQ(narrow.alpha, 0.8 * 0.7);
            EXPECT_EQ(wide.colours[0].toBgr(), 16776960);
            if (i + 2 < l.size()) {
                EXPECT_EQ(l[i].pos2, l[i + 2].pos) << "segments join";
            }
        }
    }
    // The strokes went out at other alphas, so the caller's value has to be back once the bolt is
    // done.
    EXPECT_EQ(draw->alpha(), 0.8);
    EXPECT_EQ(draw->colour().toBgr(), 16776960);
}

TEST_F(Drawing, CornersLieWithinTheirOffsets) {
    // One random bolt may stay close to the line halfway, so the largest offset is gathered over
    // all the trials.
    double maxMiddle = 0;
    for (int trial = 0; trial < 200; ++trial) {
        draw->log().clear();
        bolt(200, 400, 600, 400, 5, 15, 3, 20);
        auto l = lines();
        ASSERT_GE(l.size(), 4u);
        // The first corner, at most 15 pixels along a 400 pixel bolt: 1 to 3 pixels off the line.
        double first = std::abs(sideOffset({200, 400}, {600, 400}, l[0].pos2));
        EXPECT_GE(first, 1 - 1e-9);
        EXPECT_LE(first, 3 + 1e-9);
        // The last pair is left out because it ends on the end point, which is no corner.
        for (size_t i = 0; i + 2 < l.size(); i += 2) {
            rt::Vec2 c = l[i].pos2;
            double off = std::abs(sideOffset({200, 400}, {600, 400}, c));
            EXPECT_LE(off, 14 + 1e-9) << "never more than 2 x 3 - 20 off the line";
            // Halfway is x = 400. The window is 40 pixels wide, so steps of at most 15 cannot jump
            // over it.
            if (std::abs(c.x - 400) < 20) maxMiddle = std::max(maxMiddle, off);
        }
    }
    EXPECT_GT(maxMiddle, 10) << "halfway the corners reach well away from the line";
}

TEST_F(Drawing, BoltsOutOfViewOrOfNoLengthDrawNothing) {
    // The view is 100..1124 by 50..818.
    struct Case {
        const char* what;
        double x1, y1, x2, y2;
        bool drawn;
    };
    // The misses lie just past the 10 pixel margin: 89 against 90, 829 against 828, 39 against 40
    // and 1135 against 1134.
    const Case cases[] = {
        {"both ends more than 10 px left", 80, 300, 89, 400, false},
        {"both ends more than 10 px below", 300, 829, 500, 900, false},
        {"both ends more than 10 px above", 300, 0, 500, 39, false},
        {"both ends more than 10 px right", 1135, 300, 1300, 300, false},
        {"one end inside the view", 50, 300, 200, 300, true},
        {"within the 10 px margin", 91, 300, 95, 400, true},
        {"zero length", 400, 400, 400, 400, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        draw->log().clear();
        draw->setAlpha(0.6);
        bolt(c.x1, c.y1, c.x2, c.y2, 5, 15, 3, 20);
        EXPECT_EQ(!lines().empty(), c.drawn);
        // Holds for the bolts that are skipped too: leaving early must not leave a changed alpha
        // behind.
        EXPECT_EQ(draw->alpha(), 0.6);
        if (c.drawn) {
            EXPECT_EQ(lines().front().pos, (rt::Vec2{c.x1, c.y1}));
            EXPECT_EQ(lines().back().pos2, (rt::Vec2{c.x2, c.y2}));
        }
    }
}

TEST_F(Drawing, ABoltNeverHasMoreThanItsCapOfSegments) {
    bolt(100, 100, 1e7, 100, 0, 0, 3, 20);  // steps of nothing: the cap ends it
    // Each segment is two strokes. With steps of zero the end point is not reached by stepping, so
    // only the cap can stop the bolt.
    EXPECT_EQ(lines().size(), 2u * kMaxBoltSegments);
}

TEST_F(Drawing, RopePiecesEndStrictlyBeforeTheEndPoint) {
    struct Case {
        double length, width;
        int pieces;
    };
    // A piece that would end on the end point is dropped: at 48 the third would end at 48, so two
    // remain, and at 49 it fits. A width of zero or less draws nothing.
    const Case cases[] = {
        {40, 16, 2}, {48, 16, 2}, {16, 16, 0}, {10, 16, 0},
        {49, 16, 3}, {0, 16, 0},  {100, 0, 0}, {100, -4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length) + ", piece " + std::to_string(c.width));
        draw->log().clear();
        drawRope(*draw, 200, 300, 200 + c.length, 300, sprites.find("rope16"), c.width);
        auto p = pieces();
        ASSERT_EQ(static_cast<int>(p.size()), c.pieces);
        for (size_t i = 0; i < p.size(); ++i)
            EXPECT_DOUBLE_EQ(p[i].pos.x, 200 + 16.0 * static_cast<double>(i));
    }
}

TEST_F(Drawing, RopePiecesFollowTheLineTurnedToIt) {
    // Up and to the right at 30 degrees counterclockwise (y grows downward).
    double dir = 30, len = 100;
    // lengthdirY is negative for an upward direction, so the rope ends near (386.6, 250).
    double x2 = 300 + rt::lengthdirX(len, dir), y2 = 300 + rt::lengthdirY(len, dir);
    drawRope(*draw, 300, 300, x2, y2, sprites.find("rope16"), 16);
    auto p = pieces();
    ASSERT_EQ(p.size(), 6u);  // 0, 16, ..., 80: the next would end at 112
    for (size_t i = 0; i < p.size(); ++i) {
        double r = 16.0 * static_cast<double>(i);
        EXPECT_NEAR(p[i].pos.x, 300 + rt::lengthdirX(r, dir), 1e-9);
        EXPECT_NEAR(p[i].pos.y, 300 + rt::lengthdirY(r, dir), 1e-9);
        EXPECT_NEAR(p[i].angleCcw, dir, 1e-9);
        EXPECT_EQ(p[i].name, "rope16");
        EXPECT_EQ(p[i].frame, 0);
        // Pieces are drawn at their own size, untinted and opaque; only position and angle vary
        // along the rope.
        EXPECT_EQ(p[i].scale, (rt::Vec2{1, 1}));
        EXPECT_EQ(p[i].colours[0], rt::Colour::White);
        EXPECT_EQ(p[i].alpha, 1);
    }
}

}  // namespace
}  // namespace game::effects
