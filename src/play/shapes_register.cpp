// The shape kinds, their forms and families: the values they differ in, and their touch tables.
#include "play/play_common.hpp"
#include "play/shapes.hpp"

namespace game {

namespace {

constexpr ShapeSpec kSquare{.kind = "block",
                            .colour = colour::blue,
                            .fallsOut = true,
                            .puffSpeed = 3,
                            .frozen = "block_frozen",
                            .stoned = "stoned_square"};
constexpr ShapeSpec kCircle{.kind = "circle",
                            .colour = colour::red,
                            .puffSpeed = 3,
                            .frozen = "circle_frozen",
                            .stoned = "stoned_circle"};
constexpr ShapeSpec kTriangle{.kind = "triangle",
                              .colour = colour::green,
                              .fallsOut = true,
                              .puffSpeed = 3,
                              .frozen = "triangle_frozen",
                              .stoned = "stoned_triangle"};
constexpr ShapeSpec kBigSquare{.kind = "block_big",
                               .colour = colour::grey,
                               .puffSpeed = 0.5,
                               .puffSize = 2,
                               .rearm = 43,
                               .frozen = "big_frozen"};
constexpr ShapeSpec kGreenBall{.kind = "green_ball", .colour = colour::red, .fallsOut = true};
constexpr ShapeSpec kBigTriangle{.kind = "big_triangle", .colour = colour::yellow};
constexpr ShapeSpec kBigBall{.kind = "big_ball", .colour = colour::orange};
constexpr ShapeSpec kSpeedBall{.kind = "speed_ball", .colour = colour::orange};
constexpr ShapeSpec kDiamond{.kind = "diamond", .colour = colour::purple};

// The square, circle and triangle: one table of reactions, their own base first.
void plainShape(rt::Registry& r, const ShapeSpec& s, const char* base) {
    r.kind<Shape>(s.kind, "dynamic_parent", &s)
        .touch(base, &Shape::goal)
        .touchLater("portal1", &Shape::portal)
        .touchLater("snake_head", &Shape::stoneIfAlive)
        .touchLater("predator", &Shape::stone)
        .touchLater("red_bug", &Shape::stone)
        .touchLater("blue_flame", &Shape::freeze)
        .touchLater("static_parent", &Shape::wallPuff)
        .field("check", &Shape::check);
}

}  // namespace

void registerShapes(rt::Registry& r) {
    r.family<MobileParent>("mobile_parent");
    r.family<DynamicParent>("dynamic_parent", "mobile_parent");
    r.family<FrozenParent>("frozen_parent");
    r.family<StonedGroup>("stoned_group", "mobile_parent");

    plainShape(r, kSquare, "block_end");
    plainShape(r, kCircle, "circle_end");
    plainShape(r, kTriangle, "triangle_end");
    r.kind<BlockBig>("block_big", "dynamic_parent", &kBigSquare)
        .touch("big_square_end", &BlockBig::split)
        .touchLater("portal1", &Shape::portal)
        .touchLater("blue_flame", &Shape::freeze)
        .touchLater("static_parent", &Shape::wallPuff)
        .field<double>("check", &Shape::check);
    r.kind<GreenBall>("green_ball", "dynamic_parent", &kGreenBall)
        .touch("green_ball_end", &GreenBall::goalGreen)
        .touchLater("portal1", &Shape::portal)
        .touchLater("static_parent", &GreenBall::hardHit)
        .touchLater("map", &GreenBall::hardHit)
        .field("bam", &GreenBall::bam);
    r.kind<BigTriangle>("big_triangle", "dynamic_parent", &kBigTriangle)
        .touch("big_triangle_end", &Shape::goal)
        .touchLater("portal1", &Shape::portal);
    r.kind<BigBall>("big_ball", "dynamic_parent", &kBigBall)
        .touch("big_ball_end", &BigBall::release)
        .touchLater("portal1", &Shape::portal)
        .field("balls", &BigBall::balls);
    r.kind<SpeedBall>("speed_ball", "dynamic_parent", &kSpeedBall)
        .touch("speedball_end", &Shape::goal)
        .touchLater("portal1", &Shape::portal);
    r.kind<Diamond>("diamond", "dynamic_parent", &kDiamond)
        .touch("diamond_end", &Diamond::arrive)
        .touchLater("portal1", &Shape::portal);

    r.kind<FrozenForm>("block_frozen", "frozen_parent", "block");
    r.kind<FrozenForm>("big_frozen", "frozen_parent", "block_big");
    r.kind<FrozenForm>("circle_frozen", "frozen_parent", "circle");
    r.kind<FrozenForm>("triangle_frozen", "frozen_parent", "triangle");

    struct Stoned {
        const char* kind;
        const char* live;
        const char* sound;
        const char* infectedBase;
    };
    for (const Stoned& s : {Stoned{"stoned_square", "block", "snd_square", "stoned_block_base_on"},
                            Stoned{"stoned_circle", "circle", "snd_circle", "circle_base_stoned_on"},
                            Stoned{"stoned_triangle", "triangle", "snd_triangle", "triangle_base_stoned_on"}})
        r.kind<StonedForm>(s.kind, "stoned_group", s.live, s.sound)
            .touchLater(s.infectedBase, &StonedForm::dissolve)
            .touchLater("stone_machine", &StonedForm::cure);
}

}  // namespace game
