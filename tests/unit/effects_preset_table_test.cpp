// The preset table against the game's values: what each burst really puts into the world (count,
// life, colours, region, depth, picture), and what a preset leaves alone on its slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "effects/preset_def.hpp"
#include "effects_fixture.hpp"

namespace game::effects {
namespace {

using rt::RegionShape;
using PresetTable = test::PresetWorld;
using test::gameSprites;

// The game's colour numbers (blue in the high byte), written out here on their own so the test does
// not lean on the table's names for them.
enum : int {
    kRed = 255,
    // Green sits in the middle byte and red in the low one: 33023 is 128 * 256 + 255, so red 255,
    // green 128 and blue 0.
    kDarkOrange = 33023,
    kOrange = 4235519,
    kYellow = 65535,
    kPaleYellow = 8454143,
    kLime = 65280,
    kGreen = 32768,
    kTeal = 8421376,
    kAqua = 16776960,
    kAzure = 12615680,
    kBlue = 16711680,
    kNavy = 8388608,
    kViolet = 16711808,
    kPurple = 8388736,
    kFuchsia = 16711935,
    kWhite = 16777215,
    kSilver = 12632256,
    kGrey = 8421504,
    kDarkGrey = 4210752,
    kBlack = 0,
};

// Tells the burst test how to read the colour list that goes with it. Hsv and Untouched do not use
// the list, so their rows leave it empty.
enum class Col {
    Fixed,      // the colours at birth, half-life and death (one colour: all three)
    OneOf,      // one of the list at each call, as all three
    MiddleOf,   // birth and death fixed (first and last of the list), half-life one of the rest
    Hsv,        // a colour per particle at full brightness
    Untouched,  // the slot's own (white on a fresh slot)
};

// The list's length depends on the kind. Fixed needs at least one colour, since the first is read
// without a check. MiddleOf needs at least three: first and last are birth and death, and what
// lies between is the choice for half-life.
struct ExpColour {
    Col kind;
    std::vector<int> bgr;
};
// Takes one colour for all three stages, or three for birth, half-life and death in that order.
ExpColour fixed(std::vector<int> c) {
    return {Col::Fixed, std::move(c)};
}
ExpColour oneOf(std::vector<int> c) {
    return {Col::OneOf, std::move(c)};
}

// The bounds are offsets from the emitting point, or plain screen coordinates when onScreen is
// set. They are ordered x1, x2, y1, y2, not as two corners, and each pair runs from low to high.
// As y grows downward, {0, 10, -10, 0} is the 10 pixel square to the right of the point and above
// it.
struct ExpRegion {
    double x1, x2, y1, y2;
    RegionShape shape;
    bool onScreen = false;  // else around the point
};
// With no width or height, inRegion accepts just the point itself, give or take rounding.
constexpr ExpRegion kPoint{0, 0, 0, 0, RegionShape::Rectangle};
// Takes half the width and half the height. around(8, 8) at the point (300, 200) covers 292 to 308
// by 192 to 208.
constexpr ExpRegion around(double a, double b, RegionShape s) {
    return {-a, a, -b, b, s};
}
// The ellipse that fits in 1024 by 760: its centre is at 512, 380 and its half-axes are 512 and
// 380. The corners of the screen are therefore outside it.
constexpr ExpRegion kScreenEllipse{0, 1024, 0, 760, RegionShape::Ellipse, true};

constexpr int kKeepsDepth = 123456;  // the preset sets no depth: the slot's stays

// One row for each preset and slot, written out separately from the preset table. The burst test
// uses name and slot to find the table's row and compares the rest with the particles that come
// out.
struct Expect {
    const char* name;
    int slot;
    // A value below 1 is a chance for each call, not a number of particles: the test then repeats
    // the call until one particle appears.
    double count;
    int lifeMin, lifeMax;
    int depth;
    const char* picture;  // "" for the built-in shapes
    ExpColour colour;
    ExpRegion region;
    // Set when the call itself gives no particles and the next update of the world brings them.
    bool stream = false;
};

// The rows are built on the first call and kept for the rest of the run, so the reference stays
// valid. A preset that works on both slots needs a row for each, as part_flying_squares has. A new
// row in the preset table needs one here as well, or the check at the end of the burst test fails.
const std::vector<Expect>& expectations() {
    static const std::vector<Expect> rows = {
        // point bursts
        {"part_square", 1, 35, 15, 35, 20, "spr_part_square", fixed({kBlue}), kPoint},
        {"part_circle", 1, 35, 15, 35, 20, "spr_part_circle", fixed({kRed, kRed, kRed}), kPoint},
        {"part_circle_green", 1, 35, 15, 35, 20, "spr_part_circle", fixed({kGreen, kGreen, kLime}), kPoint},
        {"part_circle_mad", 1, 35, 15, 35, 20, "spr_part_circle", fixed({kOrange}), kPoint},
        {"part_circle_big", 1, 25, 15, 35, 20, "spr_part_circle", fixed({kOrange}), kPoint},
        {"part_big_square", 1, 35, 15, 35, 20, "spr_part_square", fixed({kGrey}), kPoint},
        {"part_triangle", 1, 35, 15, 35, kKeepsDepth, "spr_part_triangle", fixed({kGreen}), kPoint},
        {"part_triangle_big", 1, 35, 15, 25, kKeepsDepth, "spr_part_triangle_big", fixed({kYellow}), kPoint},
        {"part_diamond", 1, 25, 15, 40, kKeepsDepth, "spr_part_diamond", fixed({kFuchsia}), kPoint},
        {"part_circle_wall", 1, 35, 15, 35, 20, "spr_part_circle", fixed({kBlack, kBlue, kAqua}), kPoint},
        {"part_wall", 1, 1, 1, 15, 20, "spr_part_wall", fixed({kBlue}), kPoint},
        {"part_bomb", 1, 95, 10, 25, -990, "spr_part_circle", fixed({kRed, kOrange, kYellow}), kPoint},
        {"part_bomb_big", 1, 155, 20, 45, -990, "spr_part_circle", fixed({kRed, kOrange, kYellow}), kPoint},
        {"part_wall_crush", 1, 25, 5, 35, -990, "spr_part_square", fixed({kBlack, kRed, kBlue}), kPoint},
        {"part_shop_buy", 1, 85, 15, 25, -99999, "spr_part_star", oneOf({kRed, kBlue, kGreen, kOrange}),
         kPoint},
        {"part_pencil_buy", 1, 55, 35, 45, 20, "spr_part_pencil", {Col::Untouched, {}}, kPoint},
        // closing bursts
        {"part_square_end", 2, 3, 10, 20, 20, "spr_part_square", fixed({kBlue, kTeal, kAqua}), kPoint},
        {"part_big_square_end", 2, 3, 150, 350, 20, "spr_part_square", fixed({kGrey, kGrey, kWhite}), kPoint},
        {"part_circle_end", 2, 3, 10, 30, 20, "spr_part_circle_end", fixed({kRed, kRed, kWhite}),
         around(5, 5, RegionShape::Rectangle)},
        {"part_circle_mad_end", 2, 10, 20, 60, 20, "spr_part_circle_end", fixed({kOrange, kYellow, kWhite}),
         around(5, 5, RegionShape::Rectangle)},
        {"part_circle_big_end", 2, 15, 120, 160, 20, "spr_part_circle_end",
         fixed({kOrange, kOrange, kOrange}), around(20, 20, RegionShape::Rectangle)},
        {"part_triangle_end", 2, 2, 10, 30, kKeepsDepth, "spr_part_triangle_end",
         fixed({kGreen, kLime, kWhite}), kPoint},
        {"part_diamond_end", 2, 2, 10, 30, kKeepsDepth, "spr_part_diamond",
         fixed({kPurple, kFuchsia, kWhite}), kPoint},
        {"part_triangle_big_end", 2, 2, 10, 30, kKeepsDepth, "spr_part_triangle_big_end",
         fixed({kYellow, kYellow, kWhite}), kPoint},
        // mascot farewells
        {"part_mascot_square_end", 2, 15, 15, 60, 20, "spr_part_square", fixed({kBlue, kNavy, kAqua}),
         kPoint},
        {"part_mascot_circle_end", 2, 15, 15, 60, 20, "spr_part_circle", fixed({kRed, kRed, kOrange}),
         kPoint},
        {"part_mascot_triangle_end", 2, 15, 15, 60, 20, "spr_part_triangle", fixed({kGreen, kLime, kWhite}),
         kPoint},
        {"part_mascot_big_square_end", 2, 15, 15, 60, 20, "spr_part_square", fixed({kGrey, kGrey, kWhite}),
         kPoint},
        {"part_mascot_mad_circle_end", 2, 15, 15, 60, 20, "spr_part_circle",
         fixed({kOrange, kOrange, kOrange}), kPoint},
        // pop-up sparkles
        {"part_bonus_1",
         1,
         1,
         15,
         65,
         kKeepsDepth,
         "spr_part_bonus_1",
         {Col::Hsv, {}},
         {0, 10, -10, 0, RegionShape::Rectangle}},
        {"part_bonus_2",
         1,
         1,
         15,
         65,
         kKeepsDepth,
         "spr_part_bonus_2",
         {Col::Hsv, {}},
         {0, 10, -10, 0, RegionShape::Rectangle}},
        {"part_bonus_5",
         1,
         1,
         15,
         65,
         kKeepsDepth,
         "spr_part_bonus_5",
         {Col::Hsv, {}},
         {0, 10, -10, 0, RegionShape::Rectangle}},
        {"part_bonus_10",
         1,
         1,
         15,
         65,
         kKeepsDepth,
         "spr_part_bonus_10",
         {Col::Hsv, {}},
         {0, 10, -10, 0, RegionShape::Rectangle}},
        {"part_bonus_galaxy",
         1,
         1,
         100,
         200,
         kKeepsDepth,
         "spr_part_bonus_galaxy",
         {Col::Hsv, {}},
         {0, 10, -10, 0, RegionShape::Rectangle}},
        {"part_bonus_stinky",
         1,
         0.5,
         200,
         400,
         kKeepsDepth,
         "spr_part_bonus_stinky",
         {Col::Hsv, {}},
         {0, 10, -10, 0, RegionShape::Rectangle}},
        {"part_bonus_gravity_star",
         1,
         1,
         1,
         5,
         kKeepsDepth,
         "spr_part_bonus_gravity_star",
         {Col::Hsv, {}},
         {0, 10, -10, 0, RegionShape::Rectangle}},
        {"part_bonus_combo",
         1,
         1,
         5,
         15,
         kKeepsDepth,
         "spr_part_bonus_combo",
         {Col::Hsv, {}},
         around(20, 20, RegionShape::Rectangle)},
        {"part_bonus_builder",
         1,
         1,
         100,
         200,
         kKeepsDepth,
         "spr_part_bonus_builder",
         {Col::Hsv, {}},
         {0, 10, -10, 0, RegionShape::Rectangle}},
        {"part_mystery",
         1,
         1,
         5,
         15,
         kKeepsDepth,
         "spr_part_mystery",
         fixed({kPurple}),
         {0, 10, -10, 0, RegionShape::Rectangle}},
        // screen motes
        {"part_menu", 1, 6, 10, 20, kKeepsDepth, "spr_part_square", fixed({kGrey, kSilver, kSilver}),
         kScreenEllipse},
        {"part_intro", 1, 10, 15, 15, kKeepsDepth, "spr_part_dust", fixed({kBlack, kDarkGrey, kGrey}),
         kScreenEllipse},
        {"part_tutorial_story", 1, 20, 15, 50, 900000, "spr_part_flash", oneOf({kPurple, kAqua, kTeal}),
         kScreenEllipse},
        {"part_map_end", 1, 5, 15, 50, 900000, "spr_part_square",
         oneOf({kPurple, kAqua, kTeal, kGreen, kRed}), kScreenEllipse},
        {"part_gravity", 1, 10, 10, 100, 9000, "spr_part_glow", {Col::Hsv, {}}, kScreenEllipse},
        // local motes
        {"part_galaxy", 1, 2, 1, 40, kKeepsDepth, "spr_part_sparkle", fixed({kPurple, kBlue, kOrange}),
         around(8, 8, RegionShape::Ellipse)},
        {"part_freeze", 1, 120, 1, 15, kKeepsDepth, "spr_part_puff", fixed({kBlue, kTeal, kWhite}),
         around(8, 8, RegionShape::Ellipse)},
        {"part_stinky", 1, 0.7, 1, 30, kKeepsDepth, "spr_part_puff", fixed({kGreen, kBlack, kDarkGrey}),
         around(8, 8, RegionShape::Ellipse)},
        {"part_stars", 1, 3, 15, 30, kKeepsDepth, "spr_part_star", fixed({kYellow, kPaleYellow, kViolet}),
         around(8, 8, RegionShape::Ellipse)},
        {"part_arch", 1, 1, 30, 40, kKeepsDepth, "spr_part_star",
         oneOf({kRed, kOrange, kYellow, kGreen, kBlue}), around(150, 60, RegionShape::Ellipse)},
        {"part_cristal", 1, 40, 1, 3, -9999, "spr_part_sparkle", fixed({kAqua, kTeal, kTeal}),
         around(25, 25, RegionShape::Diamond)},
        {"part_eye",
         1,
         1,
         1,
         10,
         9000,
         "spr_part_eye",
         {Col::Hsv, {}},
         around(120, 120, RegionShape::Ellipse)},
        {"part_magnetron", 1, 1, 5, 85, 9000, "spr_part_field", fixed({kBlue, kAqua, kWhite}),
         around(8, 8, RegionShape::Ellipse)},
        {"part_gravitron", 1, 1, 35, 135, 9000, "spr_part_field", fixed({kYellow, kPurple, kBlack}),
         around(8, 8, RegionShape::Ellipse)},
        {"part_wtyczka", 1, 10, 15, 30, kKeepsDepth, "spr_part_glow", oneOf({kBlue, kAqua, kNavy}),
         around(10, 10, RegionShape::Ellipse)},
        {"part_wtyczka_ext", 1, 10, 15, 30, kKeepsDepth, "spr_part_glow", oneOf({kBlue, kPurple, kNavy}),
         around(10, 10, RegionShape::Ellipse)},
        {"part_electron", 1, 2, 10, 20, kKeepsDepth, "spr_part_electron", oneOf({kFuchsia, kOrange, kPurple}),
         around(5, 5, RegionShape::Ellipse)},
        // rising fire
        {"part_little_fire",
         1,
         10,
         10,
         60,
         kKeepsDepth,
         "spr_part_glow",
         fixed({kDarkOrange, kRed, kRed}),
         {-22, 22, -15, 10, RegionShape::Ellipse}},
        {"part_flame",
         1,
         3,
         10,
         40,
         kKeepsDepth,
         "spr_part_glow",
         fixed({kDarkOrange, kRed, kRed}),
         {-32, 32, -25, 20, RegionShape::Ellipse}},
        {"part_flame_thrower", 1, 5, 10, 40, kKeepsDepth, "spr_part_glow", fixed({kDarkOrange, kRed, kRed}),
         around(32, 25, RegionShape::Ellipse)},
        {"part_big_fire", 1, 9, 10, 60, -999999, "spr_part_glow", fixed({kDarkOrange, kRed, kRed}),
         around(32, 30, RegionShape::Ellipse)},
        {"part_blue_fire", 1, 4, 10, 40, -999999, "spr_part_glow", fixed({kWhite, kNavy, kBlue}),
         around(32, 30, RegionShape::Ellipse)},
        // slow trails
        {"part_laser",
         1,
         20,
         80,
         160,
         kKeepsDepth,
         "spr_part_glow",
         {Col::MiddleOf, {kRed, kRed, kYellow, kPurple, kOrange, kOrange}},
         around(12, 5, RegionShape::Ellipse)},
        {"part_canon_ball", 1, 5, 50, 90, kKeepsDepth, "spr_part_puff", fixed({kBlack, kDarkGrey, kGrey}),
         around(0, 5, RegionShape::Ellipse)},
        // portal swirls
        {"part_portal_out", 1, 15, 20, 30, kKeepsDepth, "spr_part_glow", fixed({kWhite, kOrange, kPurple}),
         kPoint},
        {"part_portal_in", 1, 15, 20, 30, kKeepsDepth, "spr_part_glow", fixed({kWhite, kNavy, kSilver}),
         kPoint},
        {"part_white_hole", 1, 60, 5, 25, kKeepsDepth, "spr_part_glow", fixed({kRed, kOrange, kGreen}),
         kPoint},
        // finger flashes
        {"part_tap", 1, 2, 5, 15, 1000, "spr_part_flash", fixed({kWhite}), kPoint},
        {"part_fire_light", 1, 2, 5, 12, 1000, "spr_part_flash", oneOf({kRed, kOrange}), kPoint},
        // presets of their own form
        {"part_flying_squares", 1, 1, 30, 170, 20, "spr_part_square", fixed({kBlue, kAzure, kWhite}), kPoint},
        {"part_flying_squares", 2, 1, 30, 170, 20, "spr_part_circle", fixed({kRed, kRed, kOrange}), kPoint},
        {"part_map_number", 1, 2, 20, 90, 3, "", {Col::Hsv, {}}, kPoint},
        {"part_menu_buy",
         1,
         50,
         20,
         40,
         kKeepsDepth,
         "spr_part_square",
         fixed({kPurple, kRed, kOrange}),
         {-100, 1224, -100, 968, RegionShape::Rectangle, true},
         true},
    };
    return rows;
}

// Tells whether p lies in the region r, where at is the point the burst was aimed at. The bounding
// box is tested first for each shape, then ellipse and diamond are tested more narrowly on
// coordinates scaled to run from -1 to 1.
bool inRegion(rt::Vec2 p, const ExpRegion& r, rt::Vec2 at) {
    // A screen region ignores the emitting point and measures from 0, 0.
    double ox = r.onScreen ? 0 : at.x, oy = r.onScreen ? 0 : at.y;
    double x1 = ox + r.x1, x2 = ox + r.x2, y1 = oy + r.y1, y2 = oy + r.y2;
    const double eps = 1e-9;
    // For a rectangle this is the whole test. For the other shapes it also holds a side of zero
    // width in place, which the scaled test below cannot do.
    if (p.x < x1 - eps || p.x > x2 + eps || p.y < y1 - eps || p.y > y2 + eps) return false;
    double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, a = (x2 - x1) / 2, b = (y2 - y1) / 2;
    // A side of zero width would divide by zero, so its coordinate counts as 0. part_canon_ball
    // needs this: its region is 0 wide and 10 high, so only v varies.
    double u = a > 0 ? (p.x - cx) / a : 0, v = b > 0 ? (p.y - cy) / b : 0;
    // In around(150, 60) a point 90 to the right and 48 down gives u = 0.6 and v = 0.8, and 0.36 +
    // 0.64 = 1 puts it just on the edge.
    if (r.shape == RegionShape::Ellipse) return u * u + v * v <= 1 + 1e-9;
    // In around(25, 25) an offset of (15, 10) gives 0.6 + 0.4 = 1, on the edge. An offset of (15,
    // 15) gives 1.2 and is outside, though an ellipse of that size would hold it.
    if (r.shape == RegionShape::Diamond) return std::abs(u) + std::abs(v) <= 1 + 1e-9;
    return true;
}

bool contains(const std::vector<int>& list, rt::Colour c) {
    return std::find(list.begin(), list.end(), c.toBgr()) != list.end();
}

// Each burst against the values the game gives it, on a fresh slot.
TEST_F(PresetTable, EveryBurstSetsItsOwnCountLifeColoursRegionDepthAndPicture) {
    // Holds name and slot together, since the name alone would let one row of part_flying_squares
    // stand in for both.
    std::set<std::pair<std::string, int>> checked;
    for (const Expect& e : expectations()) {
        SCOPED_TRACE(std::string(e.name) + " on slot " + std::to_string(e.slot));
        // Each row gets a new caller with newly opened slots. Settings left by an earlier row
        // would otherwise hide a value that this preset fails to set, and the rows that expect
        // untouched white would not find it.
        rt::Instance caller;
        caller.x = 500;
        caller.y = 400;
        openSlot(pw, caller.slot1);
        openSlot(pw, caller.slot2);
        const PresetDef* d = findPreset(e.name, e.slot);
        // Must stop the test, as d is dereferenced from here on.
        ASSERT_NE(d, nullptr);
        checked.insert({e.name, e.slot});
        rt::EffectSlot& slot = e.slot == 2 ? caller.slot2 : caller.slot1;
        rt::EffectSlot& other = e.slot == 2 ? caller.slot1 : caller.slot2;
        // Marks the depth before the preset runs. Rows that expect kKeepsDepth pass if the preset
        // leaves it alone; the others pass if it is replaced.
        pw.setDepth(slot.ps, kKeepsDepth);

        // A preset that takes a point emits around it, not around its caller.
        rt::Vec2 at = d->takesPoint ? rt::Vec2{300, 200} : rt::Vec2{500, 400};
        // Fractional counts by chance: enough calls that one of them gives a particle.
        int calls = e.count < 1 ? 40 : 1;
        // Stops at the first particle, so a fractional preset ends with one and not with several
        // calls' worth. At a chance of 0.5, forty misses in a row are about one in a million
        // million. A count of 1 or more gets a single call, so a wrong count is not evened out by
        // repeats.
        for (int i = 0; i < calls && pw.particleCount(slot.ps) == 0; ++i)
            runPreset(ctx, caller, *d, d->takesPoint ? std::optional(at) : std::nullopt);
        // The call only starts the stream. One update is enough to bring the first batch, and the
        // count below is that of a single frame.
        if (e.stream) {
            EXPECT_EQ(pw.particleCount(slot.ps), 0u) << "a stream starts with the next frame";
            pw.update();
        }
        // A fractional count was repeated until something appeared, so exactly one particle is
        // expected: 0.7 becomes 1, while 35 stays 35.
        size_t want = e.count < 1 ? 1 : static_cast<size_t>(e.count);
        ASSERT_EQ(pw.particleCount(slot.ps), want);
        EXPECT_EQ(pw.particleCount(other.ps), 0u) << "the other slot is left alone";
        EXPECT_EQ(pw.depth(slot.ps), e.depth);

        for (const rt::Particle& p : pw.particles(slot.ps)) {
            const rt::ParticleTypeSettings& s = p.settings();
            EXPECT_GE(p.life, e.lifeMin);
            EXPECT_LE(p.life, e.lifeMax);
            // The place of birth is tested, so the movement a stream's particles may have made in
            // the update does not matter.
            EXPECT_TRUE(inRegion(p.birthPos, e.region, at)) << p.birthPos.x << ", " << p.birthPos.y;
            // An empty picture name means a built-in shape; part_map_number is the row that uses
            // it.
            if (*e.picture) {
                // The shape and the id are asserted before the lookup, because the name can be
                // fetched only for a picture that was found.
                ASSERT_EQ(s.shape, rt::ParticleShape::Sprite);
                ASSERT_NE(s.picture.id, rt::kNoSprite) << e.picture << " is missing from assets/sprites.json";
                EXPECT_EQ(gameSprites().get(s.picture.id).name, e.picture);
            } else {
                EXPECT_NE(s.shape, rt::ParticleShape::Sprite);
            }
            switch (e.colour.kind) {
                case Col::Fixed: {
                    const std::vector<int>& c = e.colour.bgr;
                    // Lets a list of one colour serve all three stages: last is 0, so each
                    // comparison reads c[0]. With three colours the indices are 0, 1 and 2.
                    int last = static_cast<int>(c.size()) - 1;
                    EXPECT_EQ(s.colours[0].toBgr(), c[0]);
                    EXPECT_EQ(s.colours[1].toBgr(), c[std::min(1, last)]);
                    EXPECT_EQ(s.colours[2].toBgr(), c[static_cast<size_t>(last)]);
                    EXPECT_EQ(p.birthColour().toBgr(), c[0]);
                    break;
                }
                case Col::OneOf:
                    EXPECT_TRUE(contains(e.colour.bgr, s.colours[0])) << s.colours[0].toBgr();
                    // Only the first colour is looked up in the list. The other two are compared
                    // with it, since a mixture of listed colours would be wrong even though each
                    // one is in the list.
                    EXPECT_EQ(s.colours[1], s.colours[0]);
                    EXPECT_EQ(s.colours[2], s.colours[0]);
                    break;
                case Col::MiddleOf: {
                    // Drops the first and last entry. For part_laser this leaves red, yellow,
                    // purple and orange; red and orange stand twice in its list because they are
                    // also possible at half-life.
                    std::vector<int> middle(e.colour.bgr.begin() + 1, e.colour.bgr.end() - 1);
                    EXPECT_EQ(s.colours[0].toBgr(), e.colour.bgr.front());
                    EXPECT_TRUE(contains(middle, s.colours[1])) << s.colours[1].toBgr();
                    EXPECT_EQ(s.colours[2].toBgr(), e.colour.bgr.back());
                    break;
                }
                case Col::Hsv: {
                    EXPECT_EQ(s.colourMode, rt::ColourMode::Hsv);
                    rt::Colour c = p.birthColour();
                    // The hue and saturation vary by particle, but the largest of the three
                    // channels equals the brightness, so it must be 255 whatever the hue.
                    EXPECT_EQ(std::max({c.r, c.g, c.b}), 255) << "full brightness";
                    break;
                }
                case Col::Untouched:
                    EXPECT_EQ(p.birthColour(), rt::Colour::White);
                    break;
            }
        }
        // The slots were opened in pw, which outlives this caller, so they are given back before
        // the caller goes out of scope.
        releaseSlot(pw, caller.slot1);
        releaseSlot(pw, caller.slot2);
    }
    // Every row of the table has been held against its values above.
    for (const PresetDef& d : presetTable())
        EXPECT_TRUE(checked.count({std::string(d.name), d.slot})) << d.name << " is not checked";
    // The loop above shows that each table row was checked. Equal sizes add that no name and slot
    // pair stands in the table twice, since the set would have merged the two.
    EXPECT_EQ(checked.size(), presetTable().size());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(logs.empty()) << logs.front();
}

TEST_F(PresetTable, EveryPresetHasItsFunctionAndEveryFunctionItsRow) {
    std::set<std::string_view> rows, fns;
    // Names go into a set, so a preset with a row for each slot counts once.
    for (const PresetDef& d : presetTable()) rows.insert(d.name);
    for (std::string_view n : presetFunctionNames()) {
        fns.insert(n);
        EXPECT_NE(presetFunction(n), nullptr);
        EXPECT_TRUE(rows.count(n)) << n << " has no row";
    }
    // Compares both ways: a row without a function fails here, and so does a function without a
    // row.
    EXPECT_EQ(rows, fns);
    // This counts names, not rows: the table has 72 rows, and part_flying_squares takes two of
    // them. Adding or removing a preset means changing this number.
    EXPECT_EQ(rows.size(), 71u);
    // An unknown name must give null and not some default function.
    EXPECT_EQ(presetFunction("part_nothing"), nullptr);
}

// Marks every setting of a slot's type with a value no preset uses, runs the row, and checks each
// setting: the row's value where it names one, the mark where it does not.
TEST_F(PresetTable, SettingsARowLeavesOutKeepTheSlotsEarlierValues) {
    // Used as one colour for the whole life. It tells a colour the preset set from one it left
    // alone.
    const rt::Colour mark{1, 2, 3};
    for (const PresetDef& d : presetTable()) {
        SCOPED_TRACE(std::string(d.name) + " on slot " + std::to_string(d.slot));
        // The slots belong to the fixture's one caller and are used again for row after row, which
        // is why each round ends by opening the slot anew.
        rt::EffectSlot& slot = slotOf(d);
        pw.setDepth(slot.ps, 4242);
        pw.setScale(slot.pt, 7, 9);
        pw.setAlpha(slot.pt, 0.33);
        // Picks the blend the row does not name, so that a row's blend shows up as a change. A row
        // without a blend gets Additive, which then has to stay.
        pw.setBlend(slot.pt, d.blend == rt::Blend::Additive ? rt::Blend::Normal : rt::Blend::Additive);
        // Read back from the slot, as the mark differs from row to row.
        rt::Blend markBlend = pw.settings(slot.pt)->blend;
        pw.setOrientation(slot.pt, 11, 12, 13, 14, true);
        pw.setColour(slot.pt, mark);
        pw.setGravity(slot.pt, 0.5, 33);

        // No point is passed here, even for presets that take one; this test looks at settings and
        // not at positions.
        runPreset(ctx, inst, d);
        const rt::ParticleTypeSettings& s = *pw.settings(slot.pt);
        // The pattern for most of the checks below: the row's value where it has one, otherwise
        // the mark set above.
        EXPECT_EQ(pw.depth(slot.ps), d.depth.value_or(4242));
        EXPECT_EQ(s.scaleX, d.scale ? d.scale->x : 7);
        EXPECT_EQ(s.scaleY, d.scale ? d.scale->y : 9);
        if (d.alpha) {
            EXPECT_EQ(s.alphaCount, d.alpha->count);
            EXPECT_EQ(s.alphas[0], d.alpha->values[0]);
            // A row may give fewer than three alphas, and the last one given must then also fill
            // the end of life: with two values, alphas[2] equals the second.
            EXPECT_EQ(s.alphas[2], d.alpha->values[static_cast<size_t>(d.alpha->count - 1)]);
        } else {
            EXPECT_EQ(s.alphaCount, 1);
            EXPECT_EQ(s.alphas[0], 0.33);
        }
        // Where the row names a blend, the mark was the opposite one, so this cannot pass by a
        // leftover.
        EXPECT_EQ(s.blend, d.blend.value_or(markBlend));
        if (d.orientation) {
            // The range and the relative flag belong together: a row sets both or leaves both as
            // marked.
            EXPECT_EQ(s.orientation, d.orientation->range);
            EXPECT_EQ(s.orientationRelative, d.orientation->relative);
        } else {
            EXPECT_EQ(s.orientation, (rt::ParticleRange{11, 12, 13, 14}));
            EXPECT_TRUE(s.orientationRelative);
        }
        if (!d.colour) {
            // The mark was set as a single colour, so the mode must still be One as well. A preset
            // that changed only the mode would be caught here.
            EXPECT_EQ(s.colourMode, rt::ColourMode::One);
            EXPECT_EQ(s.colours[0], mark);
        } else if (d.colour->use == ColourUse::PerParticle) {
            EXPECT_EQ(s.colourMode, rt::ColourMode::Hsv);
        } else {
            // Only shows that the mark is gone. Which colours replace it is checked in the burst
            // test above.
            EXPECT_NE(s.colours[0], mark);
        }
        EXPECT_EQ(s.gravity, d.gravity.value_or(0.5));
        // A row can set the strength of gravity but has no say in its direction, so the marked 33
        // must survive in rows with gravity too.
        EXPECT_EQ(s.gravityDirection, 33) << "no preset turns the gravity";
        // What every preset sets.
        EXPECT_EQ(s.size, d.size);
        EXPECT_EQ(s.speed, d.speed);
        EXPECT_EQ(s.direction, d.direction);
        EXPECT_EQ(s.lifeMin, d.lifeMin);
        EXPECT_EQ(s.lifeMax, d.lifeMax);
        EXPECT_EQ(s.animated, d.picture.animated);
        EXPECT_EQ(s.randomFrame, d.picture.randomFrame);
        // Closing and reopening the slot keeps this row's settings and particles from reaching the
        // next row that uses it. It comes last because s refers to the settings of the old slot.
        releaseSlot(pw, slot);
        openSlot(pw, slot);
    }
}

}  // namespace
}  // namespace game::effects
