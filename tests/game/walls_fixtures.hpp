#pragma once
// Stand-ins for what the walls react to (bombs, fire, hammer head, warp ball, escorts, portals,
// crumbling partners). A test places them and sets their speed, and the walls' own touch entries and
// distance tests do the rest.
#include "common/kinds.hpp"
#include "mechanisms/walls.hpp"
#include "support/harness.hpp"
#include "support/stand_ins.hpp"

namespace wallstest {

// A body that touches the bumper counts its frames of contact.
struct Prober : rt::Instance {
    int bumperFrames = 0;
    void onBumper(rt::Instance&) { ++bumperFrames; }
};

inline void kinds(rt::Registry& r) {
    using namespace game;
    using test::standIn;
    // Every stimulus has a 32 x 32 box; the loose ones a movable body on it as well.
    const test::StandInShape boxed{.mask = rt::MaskShape{}};
    const test::StandInShape loose{.mask = rt::MaskShape{}, .body = test::looseBody()};
    // Bombs are found by distance; the plain bomb also lends its speed to debris, so it has a body.
    standIn(r, kind::bomb_complete, boxed);
    standIn(r, kind::bomb, loose);
    for (rt::KindName k : {kind::bomb_green, kind::bomb_red, kind::bomb_bam, kind::fire_flame, kind::fire,
                           kind::flame_thrower, kind::pocisk})
        standIn(r, k, boxed);
    // The teleporter's two portals: the entry is touched, the exit only stands where pieces arrive.
    standIn(r, kind::portal1, {.mask = rt::MaskShape{}, .body = test::fixedBody()});
    standIn(r, kind::portal2, boxed);
    standIn(r, kind::circle, loose);
    // A sensor, so the contact leaves its speed as the test set it.
    standIn(r, kind::mlotek2, {.mask = rt::MaskShape{}, .body = test::looseBody(true)});
    for (rt::KindName k :
         {kind::whitehole, kind::brick, kind::solid_square, kind::dzwig_lapacz, kind::dzwig_ramie_1})
        standIn(r, k, loose);
    test::standInFamily(r, kind::snake_collision);
    standIn(r, "walls_test_snake_part",
            {.family = kind::snake_collision, .mask = rt::MaskShape{}, .body = test::looseBody()});
    test::standInFamily(r, kind::mobile_parent);
    if (auto k = standIn<Prober>(
            r, "walls_test_body",
            {.family = kind::mobile_parent, .mask = rt::MaskShape{}, .body = test::looseBody()}))
        k->touch(kind::map_bumper, &Prober::onBumper).field("bumperFrames", &Prober::bumperFrames);
}

inline test::Options options() {
    test::Options o;
    o.kinds = kinds;
    return o;
}

// Creates an instance of `kind` to the right of `of`, `gap` px between their boxes.
inline rt::Instance& rightOf(const rt::Instance& of, const char* kind, double gap) {
    rt::Instance& i = rt::create(rt::KindRef::named(kind), of.x, of.y);
    double shift = of.bbox().r + gap - i.bbox().l;
    i.phy().setPosition({i.x + shift, i.y});
    return i;
}

// A cannon-ball escort at a point, over a resting circle of its own whose body is off (so it meets
// nothing and keeps the speed the test gives it): the escort flies with the circle nearest to it and
// goes when none is left.
inline rt::Instance& escortAt(double x, double y, rt::Vec2 shotSpeed = {0, 0}) {
    rt::Instance& shot = rt::create(game::kind::circle, x, y);
    shot.phy().setVelocity(shotSpeed);
    shot.phy().setActive(false);
    rt::create(game::kind::pocisk, x, y);
    return shot;
}

inline int countEffects(test::TestGame& g, rt::OneShotKind kind, rt::Colour c) {
    int n = 0;
    for (const rt::OneShotRecord& e : g.effects())
        if (e.kind == kind && e.colour == c) ++n;
    return n;
}

}  // namespace wallstest
