// Drawing: corner colour order, pictures where they stand, the view transform, the fallback picture,
// backgrounds and the per-frame log.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "gfx_test_util.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/draw_log.hpp"
#include "platform/gfx/null_backend.hpp"
#include "platform/gfx/sdl_backend.hpp"
#include "platform/gfx/sprites.hpp"

namespace {

using gfxtest::Pixel;
using rt::Colour;
using rt::DrawKind;

// Each channel is compared on its own and the limit is included, so a colour that is off by 24 in
// all three still passes. Alpha is not looked at.
bool near(Pixel p, Colour c, int tol = 24) {
    return std::abs(p.r - c.r) <= tol && std::abs(p.g - c.g) <= tol && std::abs(p.b - c.b) <= tol;
}

// The game's pictures and fonts over the software renderer or the null backend.
class DrawTest : public ::testing::Test {
protected:
    // Both draws are built on the same sprite set, which is therefore loaded first. They also get
    // the same fonts and backgrounds, so a test can take either: the software one to read pixels,
    // the null one when the log is enough.
    void SetUp() override {
        gfxtest::startSdl();
        std::vector<std::string> errors;
        ASSERT_TRUE(sprites_.load(gfxtest::asset("sprites.json"), errors)) << errors.front();
        soft_ = rt::SdlBackend::createSoftware();
        ASSERT_TRUE(soft_);
        draw_ = std::make_unique<rt::Draw>(*soft_, sprites_);
        nullDraw_ = std::make_unique<rt::Draw>(null_, sprites_);
        for (rt::Draw* d : {draw_.get(), nullDraw_.get()}) {
            ASSERT_TRUE(d->loadFonts(gfxtest::asset("fonts.json"), gfxtest::fontDirs(), errors));
            ASSERT_TRUE(d->loadBackgrounds(gfxtest::asset("backgrounds.json"), errors));
        }
    }
    // The draws go before the backends they were built on, which last until the fixture itself is
    // destroyed.
    void TearDown() override {
        draw_.reset();
        nullDraw_.reset();
    }
    // The frame is read back once and then kept. A test that draws more after its first look must
    // clear pixels_, or it goes on seeing the old picture.
    Pixel at(int x, int y) {
        if (pixels_.empty()) {
            EXPECT_TRUE(soft_->readPixels(pixels_, w_, h_));
        }
        return gfxtest::pixelAt(pixels_, w_, x, y);
    }

    // Members are destroyed in reverse order, so the sprite set and the backends stand above the
    // draws that use them.
    rt::SpriteSet sprites_;
    rt::NullBackend null_;
    std::unique_ptr<rt::SdlBackend> soft_;
    std::unique_ptr<rt::Draw> draw_, nullDraw_;
    // Empty means that the frame has not been read yet.
    std::vector<uint8_t> pixels_;
    int w_ = 0, h_ = 0;
};

TEST_F(DrawTest, CornerColoursRunTopLeftTopRightBottomRightBottomLeft) {
    const Colour tl{255, 0, 0}, tr{0, 255, 0}, br{0, 0, 255}, bl{255, 255, 0};
    draw_->beginFrame(rt::View{});
    draw_->rect(0, 0, 1024, 768, {tl, tr, br, bl}, 1, false);
    // The samples lie one pixel in from the corners of the 1024 x 768 screen, where the blend is
    // still almost the pure corner colour.
    EXPECT_TRUE(near(at(1, 1), tl));
    EXPECT_TRUE(near(at(1022, 1), tr));
    EXPECT_TRUE(near(at(1022, 766), br));
    EXPECT_TRUE(near(at(1, 766), bl));
    // A rectangle has no name of its own, so it is looked up by the empty one.
    const rt::DrawRecord* r = draw_->log().find(DrawKind::Rect, "");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->colours, (std::array<Colour, 4>{tl, tr, br, bl}));
}

TEST_F(DrawTest, APictureShowsItsColourWhereItStandsAndNowhereElse) {
    // Room (300, 200) with the view scrolled by (100, 50) stands at screen (200, 150).
    rt::View view;
    // The view has its usual size, so only the scroll counts: screen = room - pos, and (300, 200)
    // becomes (200, 150).
    view.pos = {100, 50};
    draw_->beginFrame(view);
    draw_->sprite("spr_square", 0, 300, 200);
    draw_->sprite("spr_circle", 0, 700, 450);  // screen (600, 400)
    const Colour blue{0x2f, 0x5b, 0xff}, red{0xe0, 0x20, 0x20}, white{255, 255, 255};
    EXPECT_TRUE(near(at(200 + 10, 150 + 10), blue));
    EXPECT_TRUE(near(at(200 - 10, 150 - 10), blue));
    EXPECT_TRUE(near(at(200 + 6, 150), white));  // the square's own mark
    EXPECT_TRUE(near(at(600 + 10, 400), red));
    EXPECT_TRUE(near(at(600, 400), white));  // the circle's centre dot
    // The picture reaches at most 16 px from its centre, so 20 px out must be black. (300, 200) is
    // the square's room position and would be painted if the scroll were ignored.
    for (auto [x, y] : {std::pair{200 + 20, 150}, {200, 150 - 20}, {300, 200}, {600 + 20, 400}, {10, 10}})
        EXPECT_TRUE(near(at(x, y), Colour::Black)) << x << "," << y;
    // A mirrored, turned picture keeps its place.
    pixels_.clear();
    draw_->beginFrame(rt::View{});
    // Scale 2 makes the half side 32 px, and the turn by 45 degrees puts the corners about 45 px
    // out along the axes. (30, 0) is therefore inside, while (36, 36) is about 51 px out along the
    // diagonal, where the edge stands at 32.
    draw_->sprite("spr_square", 0, 500, 300, -2, 2, 45);
    EXPECT_TRUE(near(at(500 + 16, 300 + 16), blue));
    EXPECT_TRUE(near(at(500 + 30, 300), blue));                // towards a corner of the diamond
    EXPECT_TRUE(near(at(500 + 36, 300 + 36), Colour::Black));  // beyond its edge
}

TEST_F(DrawTest, ViewMapsRoomPointsToTheScreen) {
    struct Case {
        rt::Vec2 pos, size;
        rt::Box port;
        rt::Vec2 room, screen;
    } cases[] = {
        {{0, 0}, {1024, 768}, {0, 0, 1024, 768}, {300, 200}, {300, 200}},
        {{500, 100}, {1024, 768}, {0, 0, 1024, 768}, {600, 300}, {100, 200}},
        {{0, 0}, {512, 384}, {0, 0, 1024, 768}, {100, 50}, {200, 100}},       // zoomed in twice
        {{200, 0}, {2048, 768}, {0, 0, 1024, 768}, {1224, 384}, {512, 384}},  // squeezed across
        {{10, 20}, {400, 300}, {100, 50, 500, 350}, {110, 120}, {200, 150}},  // a port of its own
    };
    // A point maps as port corner + (room - pos) x port size / view size. In the squeezed case x
    // is (1224 - 200) x 1024 / 2048 = 512; in the last one the port is 400 x 300 like the view, so
    // x is 100 + (110 - 10) = 200.
    for (const Case& c : cases) {
        rt::View v{c.pos, c.size, c.port};
        nullDraw_->beginFrame(v);
        EXPECT_EQ(nullDraw_->toScreen(c.room), c.screen);
        EXPECT_EQ(nullDraw_->toRoom(c.screen), c.room);
        nullDraw_->sprite("spr_square", 0, c.room.x, c.room.y);
        // Screen space is not switched off here: beginFrame does that, which is why the first
        // record of the next case is expected in room space again.
        nullDraw_->setScreenSpace(true);
        nullDraw_->sprite("spr_square", 0, c.room.x, c.room.y);  // screen space skips the view
        const auto recs = nullDraw_->log().all(DrawKind::Sprite, "spr_square");
        // Exactly two also shows that beginFrame dropped the records of the case before.
        ASSERT_EQ(recs.size(), 2u);
        EXPECT_EQ(recs[0]->pos, c.room);
        EXPECT_EQ(recs[0]->screen, c.screen);
        EXPECT_FALSE(recs[0]->screenSpace);
        EXPECT_EQ(recs[1]->screen, c.room);
        EXPECT_TRUE(recs[1]->screenSpace);
    }
}

TEST_F(DrawTest, AMissingPictureDrawsTheLabelledGreyBox) {
    for (rt::Draw* d : {nullDraw_.get(), draw_.get()}) {
        d->beginFrame(rt::View{});
        // The fallback has a single frame, so the asked frame 3.7 is recorded as 0.
        d->sprite("spr_not_made_yet", 3.7, 400, 300, 2, 2);
        const rt::DrawRecord* r = d->log().find(DrawKind::Sprite, "spr_not_made_yet");
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->fallback);
        EXPECT_EQ(r->sprite, rt::kNoSprite);
        EXPECT_EQ(r->frame, 0);
        EXPECT_EQ(d->log().count(DrawKind::Text), 0);  // the label is part of the picture, not a game text
    }
    // 32 x 32 at scale 2 around (400, 300): grey inside, nothing beyond.
    EXPECT_TRUE(near(at(400 - 26, 300 - 20), Colour{150, 150, 150}));
    EXPECT_TRUE(near(at(400 + 40, 300), Colour::Black));
    EXPECT_NE(draw_->sprites().find("spr_square"), rt::kNoSprite);
}

TEST_F(DrawTest, TheLogHoldsOnlyTheLastFrame) {
    rt::Draw& d = *nullDraw_;
    d.beginFrame(rt::View{});
    d.text("font0", "first", 0, 0);
    d.rect(0, 0, 10, 10, Colour::White, 1, true);
    d.line(0, 0, 5, 5, 2, Colour::White, 1);
    // Circles are logged under the ellipse kind.
    d.circle(5, 5, 3, Colour::White, Colour::Black, 0.5, false);
    EXPECT_EQ(d.log().count(DrawKind::Rect), 1);
    EXPECT_EQ(d.log().count(DrawKind::Line), 1);
    EXPECT_EQ(d.log().count(DrawKind::Ellipse), 1);
    d.present();
    // The new frame empties the log, so the shapes above must no longer be counted.
    d.beginFrame(rt::View{});
    d.text("font0", "second", 0, 0);
    d.text("font0", "third", 0, 0);
    EXPECT_EQ(d.log().texts(), (std::vector<std::string>{"second", "third"}));
    EXPECT_EQ(d.log().count(DrawKind::Rect), 0);
    // findText matches any part of a text: "hir" is in "third" but not in "second".
    ASSERT_TRUE(d.log().findText("hir"));
    EXPECT_EQ(d.log().findText("hir")->name, "third");
    // The global colour and alpha are state, not per frame.
    d.setColour(Colour{1, 2, 3});
    d.setAlpha(0.25);
    d.beginFrame(rt::View{});
    EXPECT_EQ(d.colour(), (Colour{1, 2, 3}));
    EXPECT_EQ(d.alpha(), 0.25);
}

TEST_F(DrawTest, BackgroundFillsAndDrawsItsPictureAtScale) {
    draw_->beginFrame(rt::View{});
    // The number -1 asks for no picture, only the fill. A flat fill has no soft edges, hence the
    // narrow tolerance of 2.
    draw_->background(Colour{10, 20, 30}, true, -1, 2);
    EXPECT_TRUE(near(at(500, 400), Colour{10, 20, 30}, 2));
    pixels_.clear();
    draw_->beginFrame(rt::View{});
    // Scale 2 stretches the 512 x 384 picture over the whole 1024 x 768 screen, so its middle line
    // falls on x = 512.
    draw_->background(Colour::Black, false, 13, 2);  // the pitch: green, its halfway line down the middle
    Pixel grass = at(300, 300), line = at(512, 200);
    EXPECT_GT(grass.g, grass.r + 60);
    EXPECT_GT(line.r, 200);
    const rt::DrawRecord* r = draw_->log().find(DrawKind::Background, "BOISKO");
    ASSERT_TRUE(r);
    // For a background the frame field carries its number, and the size below is the picture's
    // own, before scaling.
    EXPECT_EQ(r->frame, 13);
    EXPECT_EQ(r->size, (rt::Vec2{512, 384}));
    // An unknown number is named once and draws nothing.
    nullDraw_->beginFrame(rt::View{});
    nullDraw_->background(Colour::Black, true, 99, 2);
    nullDraw_->background(Colour::Black, true, 99, 2);
    ASSERT_EQ(nullDraw_->errors().size(), 1u);
    EXPECT_NE(nullDraw_->errors()[0].find("no background number 99"), std::string::npos);
}

// A flush does not free everything at once: pictures used by the next frame are kept, and the
// others go when that frame is presented. The rasterisation counter shows which were painted
// again.
TEST_F(DrawTest, PicturesRasteriseOnceAndAFlushKeepsWhatTheNextFrameDraws) {
    draw_->beginFrame(rt::View{});
    draw_->sprite("point_1", 0, 100, 100);
    draw_->sprite("point_1", 0, 200, 100);
    draw_->sprite("point_1", 7, 300, 100);
    draw_->text("font0", "AB", 10, 10);
    draw_->present();
    // Three sprites were drawn but only two different frames, and the text does not add to this
    // counter.
    EXPECT_EQ(draw_->rasterisations(), 2);  // frames 0 and 7
    draw_->flushTextures();
    EXPECT_EQ(draw_->textureFlushes(), 1);
    // The next frame draws frame 0 only: it stays, frame 7 goes once the frame is shown.
    draw_->beginFrame(rt::View{});
    draw_->sprite("point_1", 0, 100, 100);
    // Frame 0 came through the flush, so drawing it paints nothing new.
    EXPECT_EQ(draw_->rasterisations(), 2);
    draw_->present();
    draw_->beginFrame(rt::View{});
    draw_->sprite("point_1", 0, 100, 100);
    EXPECT_EQ(draw_->rasterisations(), 2);
    draw_->sprite("point_1", 7, 300, 100);
    EXPECT_EQ(draw_->rasterisations(), 3) << "painted again after the flush freed it";
    // The glyph page the first frame filled went with the flush; text draws from a new one.
    draw_->text("font0", "HH", 600, 500);
    int inked = 0;
    for (int y = 500; y < 540; ++y)
        for (int x = 600; x < 660; ++x) inked += at(x, y).r > 128;
    EXPECT_GT(inked, 20);
    // The null backend paints nothing, yet knows the picture and counts its quads.
    nullDraw_->beginFrame(rt::View{});
    nullDraw_->sprite("point_1", 25, 100, 100);
    EXPECT_EQ(nullDraw_->rasterisations(), 0);
    // The picture has 20 frames, so frame 25 becomes 25 - 20 = 5.
    EXPECT_EQ(nullDraw_->log().find(DrawKind::Sprite, "point_1")->frame, 5);  // frames wrap
    EXPECT_GE(null_.counts().drawCalls, 1);
}

TEST_F(DrawTest, TrianglesTakeTheirVertexColours) {
    draw_->beginFrame(rt::View{});
    rt::Vertex a{{100, 100}, Colour{0, 255, 0}, 1, {}}, b{{300, 100}, Colour{0, 255, 0}, 1, {}},
        c{{100, 300}, Colour{0, 255, 0}, 1, {}};
    draw_->triangles(rt::kNoTexture, {a, b, c});
    // The legs are 200 px long from (100, 100), so a point is inside while its two offsets add up
    // to less than 200: 50 + 50 is, 180 + 180 lies beyond the slanted edge.
    EXPECT_TRUE(near(at(150, 150), Colour{0, 255, 0}));
    EXPECT_TRUE(near(at(280, 280), Colour::Black));
    EXPECT_EQ(draw_->log().count(DrawKind::Triangles), 1);
}

TEST_F(DrawTest, ScreenshotsSaveAsPng) {
    draw_->beginFrame(rt::View{});
    draw_->rect(0, 0, 1024, 768, Colour{0, 128, 255}, 1, false);
    // The file goes to the system's temporary folder and is removed again below, so runs leave
    // nothing behind.
    std::string path = (std::filesystem::temp_directory_path() / "gfx_draw_test_shot.png").string();
    std::string error;
    ASSERT_TRUE(soft_->savePng(path, &error)) << error;
    // The size shows that image data was written and not just an empty file made.
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
    // A path that cannot be written gives false and an error naming that path.
    EXPECT_FALSE(soft_->savePng("/no/such/folder/shot.png", &error));
    EXPECT_NE(error.find("/no/such/folder/shot.png"), std::string::npos);
}

}  // namespace
