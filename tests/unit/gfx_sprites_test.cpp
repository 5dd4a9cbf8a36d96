// The picture files: the game's own pictures load whole, a broken entry is named, an unknown name has a
// fallback, and frames animate as the file says.
#include <gtest/gtest.h>

#include "gfx_test_util.hpp"
#include "platform/gfx/backgrounds.hpp"
#include "platform/gfx/sprites.hpp"

namespace {

using rt::MaskShape;

// Pins the frame count and mask type of the pictures in the real asset file. An edit there that
// changes a mask's shape or drops a frame fails here under the picture's name.
TEST(Sprites, TheGamesPicturesLoadWithTheirFramesAndMasks) {
    rt::SpriteSet set;
    std::vector<std::string> errors;
    ASSERT_TRUE(set.load(gfxtest::asset("sprites.json"), errors)) << errors.front();
    EXPECT_TRUE(errors.empty());
    struct Case {
        const char* name;
        int frames;
        MaskShape::Type mask;
    } cases[] = {
        {"spr_square", 1, MaskShape::Type::Box},
        {"spr_circle", 1, MaskShape::Type::Circle},
        {"spr_triangle", 1, MaskShape::Type::Polygon},
        {"spr_big_square", 1, MaskShape::Type::Box},
        {"spr_big_triangle", 1, MaskShape::Type::Polygon},
        {"spr_big_ball", 1, MaskShape::Type::Circle},
        {"spr_speed_ball", 1, MaskShape::Type::Circle},
        {"spr_block_end", 1, MaskShape::Type::Box},
        {"spr_circle_end", 1, MaskShape::Type::Circle},
        {"spr_triangle_end", 1, MaskShape::Type::Polygon},
        {"spr_map", 1, MaskShape::Type::Box},
        {"spr_control_area", 1, MaskShape::Type::Box},
        {"fx_disk", 1, MaskShape::Type::None},
        {"fx_ring", 1, MaskShape::Type::None},
        {"fx_spark", 1, MaskShape::Type::None},
        {"fx_puff", 1, MaskShape::Type::None},
        {"fx_star", 1, MaskShape::Type::None},
        {"fx_flare", 1, MaskShape::Type::None},
        {"point_1", 20, MaskShape::Type::Box},
        {"point_2", 20, MaskShape::Type::Box},
        {"point_5", 20, MaskShape::Type::Box},
        {"point_10", 20, MaskShape::Type::Box},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::SpriteId id = set.find(c.name);
        // This stops the test when the name is unknown, since the checks after it would then
        // describe some other definition.
        ASSERT_NE(id, rt::kNoSprite);
        const rt::SpriteDef& d = set.get(id);
        EXPECT_EQ(d.frames, c.frames);
        EXPECT_EQ(d.mask.type, c.mask);
        // A name that only got the grey box would also have an id, so the real picture is asked
        // for expressly.
        EXPECT_FALSE(d.fallback);
    }
    const rt::SpriteDef& sq = set.get(set.find("spr_square"));
    EXPECT_EQ(sq.w, 32);
    EXPECT_EQ(sq.origin, (rt::Vec2{16, 16}));
    // The mask is moved by the origin: with the origin at (16, 16), the 32 px square runs from -16
    // to 16 on both axes.
    EXPECT_EQ(sq.mask.box, (rt::Box{-16, -16, 16, 16}));  // masks stand relative to the origin
    const rt::SpriteDef& tri = set.get(set.find("spr_triangle"));
    // The count is checked first because the next line reads the first polygon.
    ASSERT_EQ(tri.mask.polygons.size(), 1u);
    EXPECT_EQ(tri.mask.polygons[0][0], (rt::Vec2{0, -14}));
    EXPECT_EQ(set.find("spr_nothing"), rt::kNoSprite);
}

// Entries are judged one by one. loadText returns false as soon as one is bad, yet the good ones
// are in the set afterwards, so a false result does not mean an empty set.
TEST(Sprites, ABrokenEntryIsNamedAndTheOthersStillLoad) {
    const std::string good =
        R"("ok": { "size": [8, 8], "layers": [ { "shape": "rect", "fill": "#ffffff" } ] })";
    // Each entry breaks one rule, and the message is the part of the error that must name the
    // entry and the fault. Layers and polygons are counted from 1 in these messages. The polygon
    // fails because its point (4, 2) lies inside the line from (8, 0) to (8, 8), which makes a
    // dent.
    struct Case {
        const char* entry;
        const char* message;
    } cases[] = {
        {R"("bad": { "size": [8, 8], "layers": [ { "shape": "cirle", "fill": "#ff0000" } ] })",
         "sprites.json: bad: layer 1: unknown shape \"cirle\""},
        {R"("bad": { "size": [8, 8], "layers": [ { "shape": "rect", "fill": "red" } ] })",
         "bad: layer 1: \"fill\" must be a colour"},
        {R"("bad": { "size": [8, 8], "layers": [ { "shape": "rect" } ] })", "bad: layer 1: needs \"fill\""},
        {R"("bad": { "size": [8, 8], "layers": [ { "shape": "rect", "fill": "#ffffff", "fil": 1 } ] })",
         "bad: layer 1: unknown key \"fil\""},
        {R"("bad": { "layers": [] })", "bad: needs \"size\""},
        {R"("bad": { "size": [8, 8], "frames": 3, "frameLayers": [[], []] })", "bad: \"frames\" is 3"},
        {R"("bad": { "size": [8, 8], "layers": [],
                     "mask": { "shape": "polygon", "points": [[0,0],[8,0],[4,2],[8,8],[0,8]] } })",
         "bad: mask: polygon 1 must be convex"},
        {R"("bad": { "size": [8, 8], "layers": [], "anim": { "spin": [0, 1] } })",
         "bad: anim: unknown key \"spin\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        rt::SpriteSet set;
        std::vector<std::string> errors;
        // The good entry is put in front of the bad one. The path is only a label for the
        // messages, as the text is passed in directly.
        EXPECT_FALSE(set.loadText("{ " + good + ", " + c.entry + " }", "assets/sprites.json", errors));
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
        EXPECT_NE(set.find("ok"), rt::kNoSprite);
        EXPECT_EQ(set.find("bad"), rt::kNoSprite);  // drawn as the fallback instead
    }
    rt::SpriteSet set;
    std::vector<std::string> errors;
    // Text that cannot be parsed has no entries to go through, so there is exactly one error and
    // it names the file.
    EXPECT_FALSE(set.loadText("{ \"cut\": { ", "assets/sprites.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("assets/sprites.json: not valid JSON"), std::string::npos) << errors[0];
    errors.clear();
    EXPECT_FALSE(set.load("/no/such/sprites.json", errors));
    // at() throws on an empty list, so a missing message fails the test instead of reading past
    // the end.
    EXPECT_NE(errors.at(0).find("/no/such/sprites.json"), std::string::npos);
}

TEST(Sprites, KindsWithoutAPictureGetTheFallbackBox) {
    // The fallback is made from the name alone, with no set loaded.
    rt::SpriteDef d = rt::SpriteSet::makeFallback("mystery_kind");
    EXPECT_EQ(d.name, "mystery_kind");
    EXPECT_TRUE(d.fallback);
    EXPECT_EQ(d.w, 32);
    EXPECT_EQ(d.h, 32);
    // The origin is the middle of the box, so the mask reaches 16 px to every side, the same as
    // for the normal square.
    EXPECT_EQ(d.origin, (rt::Vec2{16, 16}));
    EXPECT_EQ(d.frames, 1);
    EXPECT_EQ(d.mask.type, MaskShape::Type::Box);
    EXPECT_EQ(d.mask.box, (rt::Box{-16, -16, 16, 16}));

    rt::SpriteSet set;
    std::vector<std::string> errors;
    ASSERT_TRUE(set.loadText(R"({ "spr_real": { "size": [4, 4], "layers": [] } })", "t", errors));
    rt::SpriteId a = set.addFallback("mystery_kind");
    // Asking again for the same name gives the same id and adds no second entry.
    EXPECT_EQ(set.addFallback("mystery_kind"), a);
    EXPECT_EQ(set.find("mystery_kind"), a);
    EXPECT_EQ(set.addFallback("spr_real"), set.find("spr_real"));  // a real picture stays real
    EXPECT_FALSE(set.get(set.find("spr_real")).fallback);
    // Three calls were made but only one box was added: one call repeated a name and one named a
    // real picture.
    EXPECT_EQ(set.fallbackCount(), 1);
    // An id beyond the end gives a fallback definition, so get can be used without checking the id
    // first.
    EXPECT_TRUE(set.get(12345).fallback);  // a bad id never crashes
}

TEST(Sprites, FramesFollowTheirAnimation) {
    rt::SpriteSet set;
    std::vector<std::string> errors;
    // The three entries cover a value running from first to last frame, a repeating motion with a
    // blink, and frames that have layers of their own.
    ASSERT_TRUE(set.loadText(R"({
        "pop": { "size": [8, 8], "frames": 20, "layers": [],
                 "anim": { "scale": [0.6, 1.4], "alpha": [1, 0] } },
        "blob": { "size": [8, 8], "frames": 8, "layers": [],
                  "anim": { "bob": 3, "blink": 2, "rotate": [0, 70] } },
        "two": { "size": [8, 8], "frameLayers": [[{ "shape": "rect", "fill": "#000000" }], []] } })",
                             "t", errors))
        << errors.front();
    const rt::SpriteDef& pop = set.get(set.find("pop"));
    // The range is spread over the steps between frames, so with 20 frames the start value belongs
    // to frame 0 and the end value to frame 19.
    EXPECT_DOUBLE_EQ(pop.pose(0).scale, 0.6);
    EXPECT_DOUBLE_EQ(pop.pose(19).scale, 1.4);
    EXPECT_DOUBLE_EQ(pop.pose(19).alpha, 0);
    const rt::SpriteDef& blob = set.get(set.find("blob"));
    // The bob goes round once in 8 frames, so frame 2 is 2 / 8 of the way. Y grows downwards,
    // which makes -3 the highest point.
    EXPECT_DOUBLE_EQ(blob.pose(2).bobY, -3);  // a quarter of the way round: at the top
    EXPECT_DOUBLE_EQ(blob.pose(7).rotate, 70);
    EXPECT_FALSE(blob.pose(5).eyesClosed);
    // A blink of 2 in 8 frames closes the eyes from frame 8 - 2 = 6, while frame 5 still has them
    // open.
    EXPECT_TRUE(blob.pose(6).eyesClosed);
    const rt::SpriteDef& two = set.get(set.find("two"));
    // The entry gives no "frames", so the number comes from its two lists in frameLayers. The
    // second list is empty, which is allowed and gives a blank frame.
    EXPECT_EQ(two.frames, 2);
    EXPECT_EQ(two.layersOf(0).size(), 1u);
    EXPECT_TRUE(two.layersOf(1).empty());
}

TEST(Backgrounds, EveryNumberedBackgroundLoadsByName) {
    rt::BackgroundSet set;
    std::vector<std::string> errors;
    ASSERT_TRUE(set.load(gfxtest::asset("backgrounds.json"), errors)) << errors.front();
    // The numbers are keys and not positions, so gaps are allowed.
    struct Case {
        int number;
        const char* name;
    } cases[] = {{0, "paper"},   {6, "TABLICA"}, {7, "RYSUNEK1"}, {8, "RYSUNEK2"}, {9, "PAPIRUS"},
                 {10, "KRATKA"}, {11, "KWIAT"},  {12, "SERCA"},   {13, "BOISKO"},  {14, "KRATA"}};
    for (const Case& c : cases) {
        const rt::BackgroundDef* d = set.find(c.number);
        // find returns a pointer that is null for an unknown number, so it is checked before it is
        // used.
        ASSERT_TRUE(d) << c.number;
        EXPECT_EQ(d->name, c.name);
        EXPECT_EQ(d->w, 512);
        EXPECT_EQ(d->h, 384);
        EXPECT_FALSE(d->layers.empty());
    }
    EXPECT_EQ(set.find(3), nullptr);
    // The list is emptied so that the first error read below belongs to the bad key.
    errors.clear();
    EXPECT_FALSE(set.loadText(R"({ "x1": { "layers": [] } })", "assets/backgrounds.json", errors));
    EXPECT_NE(errors.at(0).find("assets/backgrounds.json: x1: the key must be the background's number"),
              std::string::npos);
}

}  // namespace
