// Every particle preset's values. Presets come in families; each family starts from a template row
// and each member says what it does differently, so a row reads like its place in the family.
// A setting a row does not name stays as the slot has it (see preset_def.hpp).
#include <vector>

#include "effects/palette.hpp"
#include "effects/preset_def.hpp"
#include "effects/preset_rows.hpp"

namespace game::effects {

namespace {

using namespace palette;
using namespace rows;

// Builds the preset list in two steps: the rows are written as chained calls, then the d member of
// each is copied into a plain PresetDef vector. A family function such as pointBurst or risingFire
// runs first and the calls chained after it run on its result, so a member can give its own value
// for something the family has already chosen, as part_blue_fire does with its colours. Row order
// carries through to the result, and findPreset depends on it when two rows share a name.
std::vector<PresetDef> buildTable() {
    // A name may appear twice only if the slots differ, because a later row with the same name and
    // slot can never be found. part_flying_squares is the one repeated name: first blue squares,
    // then red circles with slot2(). A lookup with slot 0 stops at the first, so swapping them
    // changes what such a caller gets. Some rows are near copies and are best edited together:
    // part_bomb_big differs from part_bomb only in life, 20 to 45 against 10 to 25, and burst, 155
    // against 95. burst also takes fractions, 0.5 and 0.7 in the two stinky rows, which an integer
    // parameter would cut to 0.
    const std::vector<R> table = {
        // --- point bursts
        pointBurst("part_square", "spr_part_square").colour(one(blue)),
        pointBurst("part_circle", "spr_part_circle").colour(throughout(red)),
        pointBurst("part_circle_green", "spr_part_circle").colour(three(green, green, lime)).scale(2),
        pointBurst("part_circle_mad", "spr_part_circle").colour(one(orange)),
        pointBurst("part_circle_big", "spr_part_circle")
            .colour(one(orange))
            .speed(3, 5, 0.5, 0.51)
            .scale(2)
            .burst(25),
        pointBurst("part_big_square", "spr_part_square").colour(one(grey)).scale(2.2),
        pointBurst("part_triangle", "spr_part_triangle")
            .colour(one(green))
            .randomFrame()
            .noDepth()
            .scale(2.2),
        pointBurst("part_triangle_big", "spr_part_triangle_big")
            .colour(one(yellow))
            .randomFrame()
            .noDepth()
            .life(15, 25)
            .scale(1.8),
        pointBurst("part_diamond", "spr_part_diamond")
            .colour(one(fuchsia))
            .randomFrame()
            .noDepth()
            .life(15, 40)
            .scale(2.2)
            .burst(25),
        pointBurst("part_circle_wall", "spr_part_circle").colour(three(black, blue, aqua)).alpha(0.5, 0.7, 0),
        pointBurst("part_wall", "spr_part_wall")
            .colour(one(blue))
            .speed(0.3, 3, 0.5, 0.5)
            .size(0.5, 1, 0.01)
            .life(1, 15)
            .burst(1),
        pointBurst("part_bomb", "spr_part_circle")
            .colour(three(red, orange, yellow))
            .depth(-990)
            .size(1.25, 1.75, -1.01, 1.4)
            .life(10, 25)
            .burst(95),
        pointBurst("part_bomb_big", "spr_part_circle")
            .colour(three(red, orange, yellow))
            .depth(-990)
            .size(1.25, 1.75, -1.01, 1.4)
            .life(20, 45)
            .burst(155),
        pointBurst("part_wall_crush", "spr_part_square")
            .colour(three(black, red, blue))
            .atPoint()
            .depth(-990)
            .speed(1, 2, 0.5, 0.5)
            .size(1.25, 1.75, -1.01, 1.4)
            .life(5, 35)
            .burst(25),
        pointBurst("part_shop_buy", "spr_part_star")
            .colour(perCallThroughout({red, blue, green, orange}))
            .depth(-99999)
            .life(15, 25)
            .burst(85),
        pointBurst("part_pencil_buy", "spr_part_pencil")
            .dir(0, 360, 10, 25)
            .speed(1, 3, 0.5, 0.5)
            .life(35, 45)
            .orientRelative(0, 180, 10, 10)
            .scale(2)
            .burst(55),

        // --- closing bursts
        closingBurst("part_square_end", three(blue, teal, aqua))
            .pic("spr_part_square")
            .depth(20)
            .dir(0, 360, 50, 20)
            .speed(0, 0)
            .orientRelative(1, 360, 1, 1)
            .life(10, 20)
            .scale(4)
            .burst(3),
        closingBurst("part_big_square_end", three(grey, grey, white))
            .pic("spr_part_square")
            .depth(20)
            .dir(0, 360, 50, 20)
            .speed(0, 1, 1)
            .orientRelative(1, 360, 1, 1)
            .life(150, 350)
            .scale(6)
            .burst(3),
        closingBurst("part_circle_end", three(red, red, white))
            .pic("spr_part_circle_end")
            .depth(20)
            .dir(0, 360, 150, 20)
            .speed(1, 1, 1, 1)
            .orientRelative(1, 360, 1, 1)
            .life(10, 30)
            .scale(3.5)
            .around(5, 5, RegionShape::Rectangle)
            .burst(3),
        closingBurst("part_circle_mad_end", three(orange, yellow, white))
            .pic("spr_part_circle_end")
            .depth(20)
            .dir(0, 360, 150, 20)
            .speed(0.5, 3, 1, 2)
            .orientRelative(1, 360, 1, 1)
            .life(20, 60)
            .scale(3.5)
            .around(5, 5, RegionShape::Rectangle)
            .burst(10),
        closingBurst("part_circle_big_end", throughout(orange))
            .pic("spr_part_circle_end")
            .depth(20)
            .dir(0, 360, 150, 20)
            .speed(2, 5, 1, 3)
            .orientRelative(1, 360, 120, 50)
            .life(120, 160)
            .scale(8)
            .around(20, 20, RegionShape::Rectangle)
            .burst(15),
        closingPieces("part_triangle_end", "spr_part_triangle_end", three(green, lime, white), 5.2),
        closingPieces("part_diamond_end", "spr_part_diamond", three(purple, fuchsia, white), 5.2),
        closingPieces("part_triangle_big_end", "spr_part_triangle_big_end", three(yellow, yellow, white),
                      4.5),

        // --- mascot farewells
        farewell("part_mascot_square_end", "spr_part_square", three(blue, navy, aqua)),
        farewell("part_mascot_circle_end", "spr_part_circle", three(red, red, orange)),
        farewell("part_mascot_triangle_end", "spr_part_triangle", three(green, lime, white))
            .randomFrame()
            .scale(2),
        farewell("part_mascot_big_square_end", "spr_part_square", three(grey, grey, white))
            .speed(30, 60, 10, 10),
        farewell("part_mascot_mad_circle_end", "spr_part_circle", throughout(orange)),

        // --- pop-up sparkles
        numberSparkle("part_bonus_1", "spr_part_bonus_1"),
        numberSparkle("part_bonus_2", "spr_part_bonus_2"),
        numberSparkle("part_bonus_5", "spr_part_bonus_5"),
        numberSparkle("part_bonus_10", "spr_part_bonus_10"),
        sparkle("part_bonus_galaxy", "spr_part_bonus_galaxy")
            .alpha(0.8)
            .dir(0, 360, 180, 180)
            .speed(7, 20)
            .life(100, 200)
            .scale(3),
        sparkle("part_bonus_stinky", "spr_part_bonus_stinky")
            .alpha(0.8)
            .dir(0, 360, 180, 180)
            .speed(7, 25)
            .life(200, 400)
            .scale(6)
            .burst(0.5),
        sparkle("part_bonus_gravity_star", "spr_part_bonus_gravity_star")
            .alpha(0.8)
            .dir(0, 360, 180, 180)
            .speed(20, 30, 2)
            .life(1, 5)
            .scale(4),
        sparkle("part_bonus_combo", "spr_part_bonus_combo")
            .alpha(0.8)
            .dir(0, 360, 120)
            .speed(2, 7)
            .life(5, 15)
            .scale(5)
            .around(20, 20, RegionShape::Rectangle),
        sparkle("part_bonus_builder", "spr_part_bonus_builder")
            .alpha(0.8)
            .dir(0, 360, 10)
            .speed(7, 20)
            .life(100, 200)
            .scale(4),
        sparkle("part_mystery", "spr_part_mystery")
            .colour(one(purple))
            .alpha(0.5, 1, 0)
            .dir(0, 360)
            .speed(0.1, 2, 1, 0.1)
            .life(5, 15)
            .scale(3),

        // --- screen motes
        screenMotes("part_menu", "spr_part_square")
            .colour(three(grey, silver, silver))
            .alpha(0.1, 0.1)
            .blend(Blend::Additive)
            .speed(0.1, 0.3, 0.1, 0.1)
            .life(10, 20)
            .burst(6),
        screenMotes("part_intro", "spr_part_dust")
            .colour(three(black, darkGrey, grey))
            .speed(0.2, 0.2, 0.1, 0.1)
            .life(15, 15)
            .burst(10),
        screenMotes("part_tutorial_story", "spr_part_flash")
            .depth(900000)
            .colour(perCall({purple, aqua, teal}))
            .alpha(0.1)
            .blend(Blend::Additive)
            .speed(0.01, 0.02, 0.1, 0.1)
            .life(15, 50)
            .scale(0.6)
            .burst(20),
        screenMotes("part_map_end", "spr_part_square")
            .depth(900000)
            .colour(perCall({purple, aqua, teal, green, red}))
            .alpha(0.4)
            .speed(0.01, 0.02, 0.1, 0.1)
            .life(15, 50)
            .scale(0.6)
            .burst(5),
        screenMotes("part_gravity", "spr_part_glow")
            .depth(9000)
            .colour(perParticle())
            .alpha(0.1, 0.4)
            .blend(Blend::Additive)
            .speed(0.5, 0.5, 0.1, 1)
            .life(10, 100)
            .burst(10),

        // --- local motes
        localMotes("part_galaxy")
            .pic("spr_part_sparkle")
            .colour(three(purple, blue, orange))
            .size(1, 1, 0.1, 0.3)
            .speed(0, 0.1, 0.1)
            .dir(0, 360)
            .life(1, 40)
            .around(8, 8, RegionShape::Ellipse)
            .burst(2),
        localMotes("part_freeze")
            .pic("spr_part_puff")
            .colour(three(blue, teal, white))
            .size(0.1, 0.3, 0.1, 0.3)
            .speed(0.1, 2, 0.2, 0.1)
            .dir(0, 360)
            .life(1, 15)
            .around(8, 8, RegionShape::Ellipse)
            .orient(0, 360, 30, 30)
            .burst(120),
        localMotes("part_stinky")
            .pic("spr_part_puff")
            .colour(three(green, black, darkGrey))
            .alpha(0.5)
            .size(0.1, 0.1, 0.1, 0.1)
            .speed(0, 0.1, 0.1)
            .dir(0, 360)
            .life(1, 30)
            .around(8, 8, RegionShape::Ellipse)
            .burst(0.7),
        localMotes("part_stars")
            .pic("spr_part_star")
            .colour(three(yellow, paleYellow, violet))
            .size(0.2, 0.2)
            .speed(0, 1, 0.1)
            .dir(0, 360)
            .life(15, 30)
            .around(8, 8, RegionShape::Ellipse)
            .burst(3),
        localMotes("part_arch")
            .pic("spr_part_star")
            .colour(perCallThroughout({red, orange, yellow, green, blue}))
            .size(0.2, 0.3, 0.1, 0.1)
            .speed(0, 1, 0.1)
            .dir(0, 360)
            .life(30, 40)
            .around(150, 60, RegionShape::Ellipse)
            .burst(1),
        localMotes("part_cristal")
            .pic("spr_part_sparkle")
            .depth(-9999)
            .colour(three(aqua, teal, teal))
            .blend(Blend::Additive)
            .size(1, 1, 0.1, 0.3)
            .speed(0.5, 2, 0.1)
            .dir(0, 360)
            .life(1, 3)
            .around(25, 25, RegionShape::Diamond)
            .burst(40),
        localMotes("part_eye")
            .pic("spr_part_eye")
            .depth(9000)
            .colour(perParticle())
            .alpha(0.1, 0.7)
            .blend(Blend::Additive)
            .size(0.2, 0.94, 0.02)
            .speed(0.5, 0.5, 0.1, 1)
            .dir(61, 360, 25, 73)
            .life(1, 10)
            .around(120, 120, RegionShape::Ellipse)
            .burst(1),
        localMotes("part_magnetron")
            .picAnimated("spr_part_field")
            .depth(9000)
            .colour(three(blue, aqua, white))
            .alpha(1)
            .blend(Blend::Normal)
            .size(0, 1.46)
            .speed(0, 2, 0.1)
            .dir(0, 349, 54)
            .life(5, 85)
            .around(8, 8, RegionShape::Ellipse)
            .scale(1.5)
            .burst(1),
        localMotes("part_gravitron")
            .picAnimated("spr_part_field")
            .depth(9000)
            .colour(three(yellow, purple, black))
            .alpha(1)
            .blend(Blend::Normal)
            .size(0, 1.46)
            .speed(0.1, 2, 0.1)
            .dir(0, 349, 54)
            .life(35, 135)
            .around(8, 8, RegionShape::Ellipse)
            .orient(0, 360, 1, 1)
            .burst(1),
        localMotes("part_wtyczka")
            .picAnimated("spr_part_glow")
            .colour(perCall({blue, aqua, navy}))
            .size(0, 0.4, 0, 0.1)
            .speed(0, 2, 0.1)
            .dir(0, 360)
            .life(15, 30)
            .around(10, 10, RegionShape::Ellipse)
            .burst(10),
        localMotes("part_wtyczka_ext")
            .atPoint()
            .picAnimated("spr_part_glow")
            .colour(perCall({blue, purple, navy}))
            .size(0, 0.4, 0, 0.1)
            .speed(0, 2, 0.1)
            .dir(0, 360)
            .life(15, 30)
            .around(10, 10, RegionShape::Ellipse)
            .burst(10),
        localMotes("part_electron")
            .picAnimated("spr_part_electron")
            .colour(perCall({fuchsia, orange, purple}))
            .size(0, 0.4, 0, 0.1)
            .speed(1, 3, 0.1)
            .dir(0, 360)
            .life(10, 20)
            .around(5, 5, RegionShape::Ellipse)
            .burst(2),

        // --- rising fire
        risingFire("part_little_fire", 0.5, 1, 0.2, 0.3)
            .life(10, 60)
            .scale(1.5)
            .box(-22, 22, -15, 10, RegionShape::Ellipse)
            .burst(10),
        risingFire("part_flame", 0.5, 1, 0.2, 0.5)
            .life(10, 40)
            .scale(1.7)
            .box(-32, 32, -25, 20, RegionShape::Ellipse)
            .burst(3),
        risingFire("part_flame_thrower", 0.5, 2, 0.2, 0.5)
            .life(10, 40)
            .scale(1)
            .around(32, 25, RegionShape::Ellipse)
            .burst(5),
        risingFire("part_big_fire", 0.5, 1, 0.2, 0.3)
            .depth(-999999)
            .life(10, 60)
            .scale(2)
            .around(32, 30, RegionShape::Ellipse)
            .burst(9),
        risingFire("part_blue_fire", 0.7, 1, 0.2, 0.3)
            .depth(-999999)
            .colour(three(white, navy, blue))
            .life(10, 40)
            .scale(1)
            .around(32, 30, RegionShape::Ellipse)
            .burst(4),

        // --- slow trails
        trail("part_laser", "spr_part_glow", perCallMiddle(red, {red, yellow, purple, orange}, orange))
            .life(80, 160)
            .scale(2)
            .around(12, 5, RegionShape::Ellipse)
            .burst(20),
        trail("part_canon_ball", "spr_part_puff", three(black, darkGrey, grey))
            .life(50, 90)
            .scale(1)
            .around(0, 5, RegionShape::Ellipse)
            .burst(5),

        // --- portal swirls
        swirl("part_portal_out", three(white, orange, purple)).speed(0.5, 1, 0.2).life(20, 30).burst(15),
        swirl("part_portal_in", three(white, navy, silver)).speed(0.5, 1, 0.2).life(20, 30).burst(15),
        swirl("part_white_hole", three(red, orange, green)).speed(1, 2, 0.2).life(5, 25).burst(60),

        // --- finger flashes
        flash("part_tap", one(white)).life(5, 15),
        flash("part_fire_light", perCall({red, orange})).life(5, 12),

        // --- presets of their own form
        row("part_flying_squares")
            .depth(20)
            .pic("spr_part_square")
            .blend(Blend::Normal)
            .alpha(1)
            .colour(three(blue, azure, white))
            .dir(0, 360)
            .speed(0.6, 4)
            .size(0.2, 0.5, 0.01)
            .life(30, 170)
            .orient(0, 0)
            .scale(1)
            .atPointItself()
            .burst(1),
        row("part_flying_squares")
            .slot2()
            .depth(20)
            .pic("spr_part_circle")
            .blend(Blend::Normal)
            .alpha(1)
            .colour(three(red, red, orange))
            .dir(0, 360)
            .speed(1, 8)
            .size(0.2, 0.5, 0.01)
            .life(30, 170)
            .orient(0, 0)
            .scale(1)
            .atPointItself()
            .burst(1),
        row("part_map_number")
            .depth(3)
            .shapePerCall()
            .blend(Blend::Normal)
            .alpha(1)
            .colour(perParticle())
            .dir(0, 360)
            .speed(0.5, 5)
            .size(0.2, 0.5, 0.01)
            .life(20, 90)
            .orient(0, 0)
            .scale(1)
            .atPointItself()
            .burst(2),
        row("part_menu_buy")
            .pic("spr_part_square")
            .colour(three(purple, red, orange))
            .size(0.025, 0.1, 0.025, 0.09)
            .speed(10, 50, 0.7)
            .dir(0, 0)
            .orientRelative(0, 359, 0, 20)
            .life(20, 40)
            .onScreen(-100, 1224, -100, 968, RegionShape::Rectangle)
            .stream(50),
    };
    // The definitions need storage of their own. table is local and is destroyed on return, so
    // handing out pointers or references into its rows would leave them dangling. Copying d out
    // also means that callers of presetTable see PresetDef alone and do not depend on the type
    // used to write the rows.
    std::vector<PresetDef> out;
    // Room for the whole list is taken at once, 72 elements as the rows stand, so the loop appends
    // without moving earlier elements to a larger block. Leaving this out would change the cost
    // and not the contents. The count comes from table itself, so adding or removing a row needs
    // no edit here.
    out.reserve(table.size());
    // Row i becomes element i, which keeps the written order that findPreset searches in. The loop
    // variable is a const reference, so a row is not copied as a whole and its d is copied, not
    // moved. Nothing is checked, merged or dropped on the way: both part_flying_squares rows
    // arrive as separate elements, and a mistyped name goes through unnoticed until a lookup for
    // the intended name returns null.
    for (const R& r : table) out.push_back(r.d);
    // Returning the local by name lets it be built in place or moved, so the definitions are not
    // copied a second time on their way into the static in presetTable. Wrapping it in std::move
    // would gain nothing and would rule out building it in place.
    return out;
}

}  // namespace

// Gives a read-only view of the whole list in row order, building it on the first call and reusing
// it afterwards. The span holds just a pointer and a length, so it is cheap to return by value and
// owns nothing. Callers may keep it, or the address of an element, while the program runs, but the
// destructor of another static object should not rely on it, since the list may already have been
// destroyed by then.
std::span<const PresetDef> presetTable() {
    // A function-local static is initialised when control first reaches it, so a caller running
    // during the start-up of another source file still gets a full list. If several threads arrive
    // together, one builds and the others wait; if building throws, the next call tries again.
    // Nothing that buildTable runs may call presetTable or findPreset, because entering this
    // initialisation again before it ends is undefined behaviour. That means a row cannot be
    // written by looking up another preset. const keeps the vector from growing later, which would
    // move its elements and break the pointers findPreset has returned.
    static const std::vector<PresetDef> table = buildTable();
    // The vector converts to a span over its own elements without copying them. This works because
    // table is static; a span over an ordinary local vector would point at freed memory as soon as
    // the function returned.
    return table;
}

// Finds a definition by exact, case-sensitive name and, when slot is not 0, by slot as well. The
// result points into the shared list, so the caller must not delete it, and it stays the same for
// the same arguments. A null result means that no row matched and has to be checked before use.
// Slot 0 means any slot, so it cannot be used to ask for a row whose own slot is 0.
const PresetDef* findPreset(std::string_view name, int slot) {
    // The scan runs in row order and stops at the first match. With "part_flying_squares" and slot
    // 0 that is the blue squares row, while a non-zero slot passes over rows until both name and
    // slot agree. d has to stay a reference: with a copy, &d would be the address of a loop
    // variable that is gone after the return. The cost grows with the position in the list, so
    // "part_menu_buy", the last row, is compared after all the others, and so is a name that does
    // not exist.
    for (const PresetDef& d : presetTable())
        if (d.name == name && (slot == 0 || d.slot == slot)) return &d;
    // Reached when the name is unknown and also when the name exists but not in the slot asked
    // for. There is no fallback to another slot of the same name, so a caller that would accept
    // any of them has to pass 0.
    return nullptr;
}

}  // namespace game::effects
