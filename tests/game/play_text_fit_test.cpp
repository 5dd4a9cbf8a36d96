// Nothing level play writes on the screen is cut off by its edges: the level label and the score
// line at the bottom, the crystal's warning and every row of the score board, each at its widest.
#include <gtest/gtest.h>

#include "common/kinds.hpp"
#include "platform/gfx/draw_log.hpp"
#include "support/harness.hpp"

namespace {

// Every text of the last frame lies inside the 1024 x 768 screen.
void expectTextsOnScreen(test::TestGame& g, const std::string& what) {
    int texts = 0;
    for (const rt::DrawRecord& r : g.draws().records()) {
        if (r.what != rt::DrawKind::Text) continue;
        ++texts;
        // A line pitch below the font's height still draws whole glyphs: the taller of the two counts.
        rt::TextStyle plain;
        plain.wrapW = -1;
        double glyphs = g.game().draw().textSize(r.font, r.name, plain).y;
        double right = r.screen.x + r.size.x * r.scale.x;
        double bottom = r.screen.y + std::max(r.size.y, glyphs) * r.scale.y;
        EXPECT_GE(r.screen.x, 0) << what << ": '" << r.name << "'";
        EXPECT_GE(r.screen.y, 0) << what << ": '" << r.name << "'";
        EXPECT_LE(right, 1024) << what << ": '" << r.name << "' runs off the right edge";
        EXPECT_LE(bottom, 768) << what << ": '" << r.name << "' runs off the bottom edge";
    }
    EXPECT_GT(texts, 0) << what << ": nothing was written";
}

TEST(TextFit, LevelLabelAndScoreLineAtTheirWidest) {
    test::TestGame g;
    g.room(test::RoomBuilder("room_150")
               .place("block", 300, 300)
               .place("block_end", 700, 300)
               .place("control", 512, 384));
    g.run(200);  // the caption has gone, the label stands
    g.globals().punkty = 99999;
    g.run(1);
    ASSERT_NE(g.draws().findText("room_150"), nullptr);
    ASSERT_NE(g.draws().findText("SCORE: 99999"), nullptr);
    expectTextsOnScreen(g, "a level");
}

TEST(TextFit, TheCrystalsWarning) {
    test::TestGame g;
    g.room(test::RoomBuilder("t").gravity(0, 0));
    rt::create(game::kind::cristal, 500, 400);
    g.run(1);
    ASSERT_NE(g.draws().findText("CRYSTAL"), nullptr);
    expectTextsOnScreen(g, "the crystal");
}

TEST(TextFit, EveryRowOfAFullScoreBoard) {
    test::TestGame g;
    g.room(test::RoomBuilder("room_2").gravity(0, 0));
    game::Globals& G = g.globals();
    for (double* f : {&G.punkty, &G.tap, &G.bonus, &G.circles, &G.triangles, &G.squares, &G.giant_square,
                      &G.mad_balls, &G.giant_ball, &G.giant_triangle, &G.galaxy, &G.cristal_points,
                      &G.mistery_box, &G.builder_count, &G.gravity_star_count, &G.stinky_count})
        *f = 999;
    G.godziny = 99, G.minuty = 59, G.sekundy = 59;
    rt::create(game::kind::point_counter, 512, 460);
    g.run(1);
    ASSERT_NE(g.draws().findText("STINKY: "), nullptr) << "the last bonus row shows";
    expectTextsOnScreen(g, "the score board");
}

}  // namespace
