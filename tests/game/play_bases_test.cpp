// Bases: what a goal is worth, the last-shape bonus, the combo windows and the trinity, the big
// square's and the big ball's splits, and when a base leaves.
#include <gtest/gtest.h>

#include "common/kinds.hpp"
#include "play/bases.hpp"
#include "play_helpers.hpp"

namespace {

void begin(test::TestGame& g, const test::RoomBuilder& b) {
    playtest::beginWithoutRating(g, b);
}
using playtest::flatRoom;

// A shape made on its base scores in the next frame's contact.
void goalAt(test::TestGame& g, const char* kind, const char* base) {
    // Uses the first base of that kind and runs exactly one frame, so callers can read the score
    // right after it. A failed ASSERT returns from this helper only, and the calling test goes on.
    rt::Instance* b = g.first(base);
    ASSERT_NE(b, nullptr) << base;
    rt::create(rt::KindRef::named(kind), b->x, b->y);
    g.run(1);
}

TEST(Bases, AGoalPaysByItsKindAndTheLastOnePaysTen) {
    struct Case {
        const char* shape;
        const char* base;
        bool last;
        // The score after one goal in a fresh game, so a last shape's row holds its kind's points
        // plus ten: a big triangle pays 5, as the last one 15.
        double punkty;
        const char* sound;
    } cases[] = {
        {"block", "block_end", false, 1, "snd_square"},
        {"block", "block_end", true, 11, "snd_base_end"},
        {"circle", "circle_end", true, 11, "snd_circle"},
        {"triangle", "triangle_end", true, 11, "snd_triangle"},
        {"green_ball", "green_ball_end", false, 1, "snd_big_green"},
        {"speed_ball", "speedball_end", false, 2, "snd_speed_ball"},
        {"speed_ball", "speedball_end", true, 12, "snd_base_end"},
        {"diamond", "diamond_end", false, 0, "snd_diamond"},
        {"diamond", "diamond_end", true, 10, "snd_base_end"},
        {"big_triangle", "big_triangle_end", false, 5, "snd_triangle"},
        {"big_triangle", "big_triangle_end", true, 15, "snd_base_end"},
    };
    for (const Case& c : cases) {
        test::TestGame g;
        test::RoomBuilder b = flatRoom().place(c.base, 300, 300);
        if (!c.last) b.place(c.shape, 800, 600);  // one more of the kind, far away
        begin(g, b.place("control", 980, 740));
        goalAt(g, c.shape, c.base);
        EXPECT_EQ(g.globals().punkty, c.punkty) << c.shape << (c.last ? ", the last" : "");
        EXPECT_EQ(g.count("point_10"), c.last ? 1 : 0) << c.shape;
        EXPECT_TRUE(g.sounds().played(c.sound)) << c.shape << ": " << c.sound;
        EXPECT_EQ(g.count(c.shape), c.last ? 0 : 1) << c.shape << ": removed in its goal's contact";
    }
}

TEST(Bases, OnlyLiveShapesCountForTheLastShape) {
    test::TestGame g;
    begin(g,
          flatRoom().place("block_end", 300, 300).place("block_frozen", 800, 600).place("control", 980, 740));
    // The frozen square is ignored for the bonus, so this goal pays 1 + 10, but it still counts as
    // a square when the base decides whether to leave. The two rules look at different sets of
    // shapes.
    goalAt(g, "block", "block_end");
    EXPECT_EQ(g.globals().punkty, 11) << "a frozen square does not stop the last-shape bonus";
    // Three times the 10 frames a base waits, so a countdown that ran in spite of the frozen
    // square would have removed the base by now.
    g.run(30);
    EXPECT_EQ(g.count("block_end"), 1) << "the base stays while the frozen square exists";
    EXPECT_EQ(g.first("block_end")->as<game::Base>().end_timer, 0);
    g.first("block_frozen")->destroy();
    g.run(9);
    EXPECT_EQ(g.count("block_end"), 1);
    g.run(1);
    EXPECT_EQ(g.count("block_end"), 0) << "10 frames without a square of any form";
}

TEST(Bases, TwoLastSquaresArrivingTogetherBothScoreWithoutTheBonus) {
    test::TestGame g;
    begin(g, flatRoom().place("block_end", 300, 300).place("control", 980, 740));
    // Both touch the base in the same frame, and neither counts as the last while the other
    // arrives with it: 1 + 1 = 2 points, not 12.
    rt::create(game::kind::block, 290, 300);
    rt::create(game::kind::block, 310, 300);
    g.run(1);
    EXPECT_EQ(g.count("block"), 0);
    EXPECT_EQ(g.globals().punkty, 2);
    EXPECT_EQ(g.globals().bonus, 0) << "a second goal in the window's opening frame is no combo";
}

TEST(Bases, TheComboWindowDoublesTheNextGoalAndClosesAfterEightyFrames) {
    test::TestGame g;
    begin(g, flatRoom().place("block_end", 300, 300).place("block", 800, 600).place("control", 980, 740));
    auto& G = g.globals();
    // Goal frames relative to the first, what each pays, and whether it is a combo.
    struct Step {
        int at;
        double pays;
        bool combo;
    } steps[] = {{0, 1, false}, {20, 1, true}, {50, 2, true}, {200, 2, false}, {210, 1, true}};
    int start = g.frame();
    double bonus = 0;
    // A combo doubles the goal after it, not itself. The goal at +20 is a combo and still pays 1;
    // the one at +50 then pays 2. That one is a combo too, so the goal at +200 pays 2 although the
    // window has closed and it is no combo itself, and for that reason the goal at +210 is back to
    // 1.
    for (const Step& s : steps) {
        // Stops one frame short, because goalAt runs the goal's own frame: for +20 the game stands
        // at start + 19.
        g.run(start + s.at - g.frame() - 1);
        double before = G.punkty;
        goalAt(g, "block", "block_end");
        EXPECT_EQ(G.punkty - before, s.pays) << "goal at +" << s.at;
        bonus += s.combo;
        EXPECT_EQ(G.bonus, bonus) << "goal at +" << s.at;
        // The goals at +20 and +50 came in between and do not extend the window: it still closes
        // 80 frames after the goal that opened it.
        if (s.at == 50) {
            // Opened by the goal at +0 (in frame start + 1): 79 frames later still open, at 80 closed.
            g.run(start + 1 + 79 - g.frame());
            EXPECT_EQ(G.block_score_timer, 1);
            g.run(1);
            EXPECT_EQ(G.block_score_timer, 0);
            EXPECT_EQ(G.block_timer, 0);
        }
    }
}

TEST(Bases, CircleAndGreenBallGoalsShareOneWindow) {
    test::TestGame g;
    begin(g, flatRoom()
                 .place("circle_end", 300, 300)
                 .place("green_ball_end", 600, 300)
                 .place("circle", 800, 650)
                 .place("green_ball", 100, 650)
                 .place("control", 980, 740));
    goalAt(g, "circle", "circle_end");
    // Cleared by hand, so that the 1 checked at the end can only have been set after the circle's
    // goal.
    g.globals().circle_pressed = 0;
    g.run(5);
    goalAt(g, "green_ball", "green_ball_end");
    EXPECT_EQ(g.globals().bonus, 1) << "the green ball's goal is a combo of the circles' window";
    EXPECT_EQ(g.globals().circle_pressed, 1);
}

TEST(Bases, AllThreeWindowsOpenMakeATrinity) {
    test::TestGame g;
    begin(g, flatRoom()
                 .place("block_end", 200, 300)
                 .place("triangle_end", 400, 300)
                 .place("circle_end", 600, 300)
                 .place("block", 800, 650)
                 .place("triangle", 850, 650)
                 .place("circle", 900, 650)
                 .place("control", 980, 740));
    // Made directly, since goalAt would run a frame after each one; this way all three goals fall
    // in one frame.
    rt::create(game::kind::block, 200, 300);
    rt::create(game::kind::triangle, 400, 300);
    rt::create(game::kind::circle, 600, 300);
    g.run(2);  // the goals, then the controller sees three open windows
    ASSERT_EQ(g.count("trinity"), 1);
    EXPECT_EQ(g.first("trinity")->x, 512);
    // Three goals at 1 point each and 5 for the trinity, which also counts as the one bonus. The
    // goals belong to three different windows, so none of them is a combo.
    EXPECT_EQ(g.globals().punkty, 3 + 5);
    EXPECT_EQ(g.globals().bonus, 1);
}

TEST(Bases, ABigSquareSplitsIntoFourSquaresAndItsLastBringsASquareBase) {
    test::TestGame g;
    begin(g, flatRoom().place("big_square_end", 300, 300).place("control", 980, 740));
    goalAt(g, "block_big", "big_square_end");
    EXPECT_EQ(g.count("block_big"), 0);
    EXPECT_EQ(g.count("block"), 4);
    EXPECT_EQ(g.globals().squares, 4);
    EXPECT_EQ(g.globals().punkty, 5 + 10);
    EXPECT_EQ(g.count("block_end"), 1) << "the last big square's bonus makes a square base";
    EXPECT_EQ(g.globals().giant_square_pressed, 1);
    ASSERT_TRUE(g.runUntil([&] { return g.count("block") == 0; }, 120))
        << "the squares score in the new base";
    // All four arrive in one frame, so none of them is the last square.
    EXPECT_EQ(g.globals().punkty, 5 + 10 + 4);
}

TEST(Bases, TheLastBigBallPaysItsBonusOnceAtItsThirdContactFrame) {
    test::TestGame g;
    begin(g, flatRoom().place("big_ball_end", 300, 300).place("control", 980, 740));
    rt::create(game::kind::big_ball, 300, 300);
    std::vector<double> score;
    // The big ball stays on its base for two contact frames and goes at the third, so the score is
    // taken after each: 1, 2, then 2 + 1 + 10 = 13.
    for (int k = 0; k < 3; ++k) {
        g.run(1);
        score.push_back(g.globals().punkty);
    }
    EXPECT_EQ(score, (std::vector<double>{1, 2, 13})) << "a point each contact frame, the bonus at the third";
    EXPECT_EQ(g.count("big_ball"), 0);
    EXPECT_EQ(g.count("speed_ball"), 3);
    EXPECT_EQ(g.globals().mad_balls, 3);
    EXPECT_EQ(g.count("speedball_end"), 1) << "the last big ball brings a speed-ball base";
    auto& base = g.first("big_ball_end")->as<game::Base>();
    EXPECT_EQ(base.last_ready, 1) << "it stays ready after it pays";
    // It counts contact frames, not balls: a single ball brought it to 3.
    EXPECT_EQ(base.last_count, 3);
}

}  // namespace
