// Text: layout from the font's own metrics (wrap, line pitch, scale), the same on every backend, and
// a missing font that still lays text out.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "gfx_test_util.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/draw_log.hpp"
#include "platform/gfx/null_backend.hpp"
#include "platform/gfx/sdl_backend.hpp"
#include "platform/gfx/sprites.hpp"

namespace {

using rt::Colour;
using rt::TextStyle;

// These tests measure text with a real font and compare the results with the layout rules and with
// pixels drawn in software. The fixture loads one font directly and uses it as the yardstick:
// expected widths and heights come from laying out single lines with it, not from fixed numbers.
// Later tests go through a Draw, which loads its own copy from fonts.json, so they hold only while
// font0 there has the same face and size as the fixture's font. The tests at the end need no
// fixture and cover a missing font file, glyph size buckets and UTF-8 decoding.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        gfxtest::startSdl();
        ASSERT_FALSE(gfxtest::fontFile().empty())
            << "DejaVuSans-Bold.ttf is missing: install fonts-dejavu-core";
        // An ASSERT that fails in SetUp keeps the test body from running, so the tests can
        // dereference font_ without a check.
        font_ = std::make_unique<rt::Font>("font0", gfxtest::fontFile(), 32);
        ASSERT_TRUE(font_->ok());
    }
    // Measures one unwrapped line at scale 1; the two -1 arguments select the font's own line
    // pitch and no wrap width.
    double width(const std::string& s) { return rt::layoutText(*font_, s, -1, -1).width; }
    std::unique_ptr<rt::Font> font_;
};

TEST_F(TextLayoutTest, WrapsAtSpacesKeepsLongWordsWholeAndBreaksAtNewlines) {
    // Words of one width, so any two of them make the same line.
    const double two = width("aaa aaa"), all = width("aaa aaa aaa");
    // The expected lines carry no space at a break: "aaa aaa aaa" wrapped at the width of two
    // words gives "aaa aaa" and "aaa", and one unit less leaves one word a line.
    struct Case {
        const char* text;
        double wrapW;
        std::vector<std::string> lines;
    } cases[] = {
        {"aaa aaa aaa", -1, {"aaa aaa aaa"}},
        {"aaa aaa aaa", all, {"aaa aaa aaa"}},  // exactly the width still fits
        {"aaa aaa aaa", two, {"aaa aaa", "aaa"}},
        {"aaa aaa aaa", two - 1, {"aaa", "aaa", "aaa"}},
        {"aaa aaa aaa", 1, {"aaa", "aaa", "aaa"}},  // words longer than the width stay whole
        {"aaa\nbbb", -1, {"aaa", "bbb"}},
        {"aaa\n\nbbb", -1, {"aaa", "", "bbb"}},
        {"aaa aaa\nWWWWWW aaa", two, {"aaa aaa", "WWWWWW", "aaa"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " wrapped at " + std::to_string(c.wrapW));
        rt::TextLayout lay = rt::layoutText(*font_, c.text, -1, c.wrapW);
        // This has to be fatal, because the loop below indexes lineWidths by the expected line
        // count.
        ASSERT_EQ(lay.lineWidths.size(), c.lines.size());
        for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_DOUBLE_EQ(lay.lineWidths[i], width(c.lines[i]));
        // Blank lines count too: "aaa\n\nbbb" must be three line heights tall.
        EXPECT_DOUBLE_EQ(lay.height, c.lines.size() * font_->lineHeight());
        // Every glyph of line i sits on that line's top.
        for (const rt::GlyphPlace& g : lay.glyphs) {
            // A glyph on the third line has y = 2 * lineHeight, which gives 2; a fraction means
            // the glyph was placed between lines.
            double line = g.y / font_->lineHeight();
            EXPECT_DOUBLE_EQ(line, std::round(line));
        }
    }
}

TEST_F(TextLayoutTest, LinePitchIsTheSeparationOrTheFontsLineHeightBeforeScaling) {
    rt::NullBackend null;
    rt::SpriteSet sprites;
    rt::Draw draw(null, sprites);
    std::vector<std::string> errors;
    ASSERT_TRUE(draw.loadFonts(gfxtest::asset("fonts.json"), gfxtest::fontDirs(), errors)) << errors.front();
    // The expected sizes come from font_ while the measured ones come from the Draw's font0, so
    // both must be the same face at the same size.
    const double lh = font_->lineHeight();
    // Wrapping at exactly the width of "one two" puts "three" on a second line, and the block is
    // as wide as the wider of the two.
    const double wrap = width("one two"), wrapped = std::max(wrap, width("three"));
    // With sep 50 the two wrapped lines make 2 * 50 = 100, and ys 0.5 halves that to 50. A sep of
    // 0 is a real pitch and gives height 0, while -1 selects the font's line height: 2 lines * 3 *
    // lh = 6 * lh in the last case.
    struct Case {
        double sep, wrapW, xs, ys;
        rt::Vec2 size;
    } cases[] = {
        {-1, -1, 1, 1, {width("one two three"), lh}},
        {50, wrap, 1, 1, {wrapped, 100}},
        {50, wrap, 2, 0.5, {2 * wrapped, 50}},  // wrap width and pitch apply before scaling
        {0, wrap, 1, 1, {wrapped, 0}},
        {-1, wrap, -1.5, 3, {1.5 * wrapped, 6 * lh}},  // a mirrored text has the same size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("sep " + std::to_string(c.sep) + " scale " + std::to_string(c.xs) + "," +
                     std::to_string(c.ys));
        TextStyle st;
        st.sep = c.sep;
        st.wrapW = c.wrapW;
        st.xs = c.xs;
        st.ys = c.ys;
        rt::Vec2 s = draw.textSize("font0", "one two three", st);
        EXPECT_DOUBLE_EQ(s.x, c.size.x);
        EXPECT_DOUBLE_EQ(s.y, c.size.y);
    }
}

// The null backend lays text out exactly as the software renderer does, and the software renderer's
// ink stays inside that layout and fills it.
TEST_F(TextLayoutTest, LayoutIsTheSameWithTheNullAndTheSoftwareBackend) {
    rt::NullBackend null;
    std::unique_ptr<rt::SdlBackend> soft = rt::SdlBackend::createSoftware();
    // Checked before *soft is dereferenced for the second Draw.
    ASSERT_TRUE(soft);
    rt::SpriteSet sprites;
    rt::Draw dn(null, sprites), ds(*soft, sprites);
    std::vector<std::string> errors;
    ASSERT_TRUE(dn.loadFonts(gfxtest::asset("fonts.json"), gfxtest::fontDirs(), errors));
    ASSERT_TRUE(ds.loadFonts(gfxtest::asset("fonts.json"), gfxtest::fontDirs(), errors));
    struct Case {
        const char* text;
        double sep, wrapW, scale;
    } cases[] = {
        {"HELLO", -1, -1, 1},
        {"LEVEL 12 IS DONE WELL", -1, 200, 1},
        {"ZAŻÓŁĆ GĘŚLĄ JAŹŃ", 60, 250, 0.5},
        {"WIDE\nTEXT", 80, -1, 2.5},
        {"SMALL PRINT HERE", 10, 120, 0.25},
    };
    const Colour w = Colour::White;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextStyle st;
        st.sep = c.sep;
        st.wrapW = c.wrapW;
        st.xs = st.ys = c.scale;
        // White ink has a full red channel, which the pixel scan below relies on when it tests red
        // alone.
        st.corners = {w, w, w, w};
        rt::Vec2 sn = dn.textSize("font0", c.text, st), ss = ds.textSize("font0", c.text, st);
        EXPECT_EQ(sn, ss);

        const double x0 = 40, y0 = 30;
        // Both Draws get the same calls. Screen space makes x0 and y0 pixel positions, so the ink
        // found in the read-back can be compared with them directly.
        for (rt::Draw* d : {&dn, &ds}) {
            d->beginFrame(rt::View{});
            d->setScreenSpace(true);
            d->text("font0", c.text, x0, y0, st);
        }
        // One text call makes one record, however many lines it wraps to. The Draws are reused
        // from case to case, so a size of 1 also means the previous case's record is gone.
        ASSERT_EQ(dn.log().records().size(), 1u);
        EXPECT_EQ(dn.log().records()[0].size, ds.log().records()[0].size);

        std::vector<uint8_t> px;
        int pw = 0, ph = 0;
        ASSERT_TRUE(soft->readPixels(px, pw, ph));
        // Starts as an inside-out box that the first ink pixel turns into a real one; r still at
        // -1 afterwards means no pixel passed the threshold.
        int l = pw, t = ph, r = -1, b = -1;
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x)
                if (gfxtest::pixelAt(px, pw, x, y).r > 128) {
                    l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
                }
        ASSERT_GE(r, 0) << "no text was drawn";
        const double slack = 3;
        EXPECT_GE(l, x0 - slack);
        EXPECT_GE(t, y0 - slack);
        EXPECT_LE(r, x0 + ss.x + slack);
        // A pitch below the font's height lets the last line's glyphs reach under the block.
        double spill =
            std::max(0.0, font_->lineHeight() - (c.sep >= 0 ? c.sep : font_->lineHeight())) * c.scale;
        // With sep 10 and scale 0.25 the spill is (lineHeight - 10) * 0.25 pixels; with sep -1 it
        // is zero.
        EXPECT_LE(b, y0 + ss.y + spill + slack);
        EXPECT_GT(r - l, 0.8 * ss.x);  // the ink reaches across the laid-out width
    }
}

// The first two corner colours belong to the top edge and the last two to the bottom edge. The
// check compares red with blue in one row near each end of a two-line block.
TEST_F(TextLayoutTest, CornerColoursMixOverTheWholeTextBlock) {
    std::unique_ptr<rt::SdlBackend> soft = rt::SdlBackend::createSoftware();
    ASSERT_TRUE(soft);
    rt::SpriteSet sprites;
    rt::Draw draw(*soft, sprites);
    std::vector<std::string> errors;
    ASSERT_TRUE(draw.loadFonts(gfxtest::asset("fonts.json"), gfxtest::fontDirs(), errors));
    TextStyle st;
    st.xs = st.ys = 3;
    st.corners = {Colour{255, 0, 0}, Colour{255, 0, 0}, Colour{0, 0, 255},
                  Colour{0, 0, 255}};  // red over blue
    draw.beginFrame(rt::View{});
    draw.setScreenSpace(true);
    draw.text("font0", "I\nI", 100, 50, st);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(soft->readPixels(px, w, h));
    rt::Vec2 size = draw.textSize("font0", "I\nI", st);
    // Ink near the top of the block is red, near its bottom blue.
    auto inkRow = [&](double frac) {
        // The 50 here and the 100 below repeat the position passed to draw.text and must change
        // with it.
        int y = static_cast<int>(50 + size.y * frac);
        for (int x = 100; x < 100 + static_cast<int>(size.x); ++x) {
            gfxtest::Pixel p = gfxtest::pixelAt(px, w, x, y);
            // A linear mix of pure red and pure blue keeps r + b near 255 at any height, so one
            // threshold finds solid ink in both rows and skips faint edges.
            if (p.r + p.b > 200) return p;
        }
        // With no ink in the row both channels are 0, and the strict comparisons below then fail.
        return gfxtest::Pixel{0, 0, 0, 0};
    };
    // In a block of two lines, 0.2 is 0.4 of the way down the first line and 0.8 is 0.6 of the way
    // down the second, so both rows should cross the stem of an I. The mix there is about 204 to
    // 51, one way and then the other.
    gfxtest::Pixel top = inkRow(0.2), bottom = inkRow(0.8);
    EXPECT_GT(top.r, top.b);
    EXPECT_GT(bottom.b, bottom.r);
}

TEST(TextFont, MissingFontFileNamesItsPackageAndKeepsAFixedMetric) {
    gfxtest::startSdl();
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "gfx_text_missing_font";
    std::filesystem::create_directories(dir);
    std::string json = (dir / "fonts.json").string();
    // The temporary stream closes at the end of this statement, so the file is complete before
    // loadFonts reads it.
    std::ofstream(json) << R"({ "font0": { "file": "NoSuchFace-Bold.ttf", "size": 32 } })";
    rt::NullBackend null;
    rt::SpriteSet sprites;
    rt::Draw draw(null, sprites);
    std::vector<std::string> errors;
    EXPECT_FALSE(draw.loadFonts(json, {dir.string()}, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("NoSuchFace-Bold.ttf"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("fonts-dejavu-core"), std::string::npos) << errors[0];
    // Text keeps a size that grows with its length and its lines.
    rt::Vec2 one = draw.textSize("font0", "ab"), two = draw.textSize("font0", "abab\nab");
    EXPECT_GT(one.x, 0);
    EXPECT_DOUBLE_EQ(two.x, 2 * one.x);
    EXPECT_DOUBLE_EQ(two.y, 2 * one.y);
    draw.beginFrame(rt::View{});
    draw.text("font0", "still drawn", 10, 10);
    EXPECT_EQ(draw.log().texts(), std::vector<std::string>{"still drawn"});
    std::filesystem::remove_all(dir);
}

// The buckets are 32 multiplied or divided by 1.12 repeatedly, rounded and held within 8 to 256.
// One step up is 35.84, giving 36; one step down is 28.57, giving 29, which is where 30 lands.
// Eighteen steps up give about 246, and 900 stops at the upper limit.
TEST(TextFont, GlyphBucketsStepByTwelvePercentWithinTheirRange) {
    struct Case {
        double px;
        int bucket;
    } cases[] = {{32, 32}, {35.84, 36}, {30, 29}, {16, 16}, {8, 8}, {6, 8}, {0, 8}, {250, 246}, {900, 256}};
    for (const Case& c : cases) EXPECT_EQ(rt::sizeBucket(c.px), c.bucket) << c.px;
}

TEST(TextFont, Utf8DecodesAndReplacesBrokenBytes) {
    EXPECT_EQ(rt::decodeUtf8("zażółć"), std::u32string(U"zażółć"));
    // The literal is split because a hex escape takes in every hex digit after it, so an adjoining
    // b would become part of the escape. The byte 0xff never occurs in UTF-8; it becomes one
    // U+FFFD and decoding goes on with the next byte.
    EXPECT_EQ(rt::decodeUtf8("a\xff"
                             "b"),
              std::u32string(U"a\uFFFDb"));
    EXPECT_EQ(rt::decodeUtf8("\xc5"), std::u32string(U"\uFFFD"));  // cut short
}

}  // namespace
