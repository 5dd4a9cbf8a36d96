// The shape kinds, their forms and families: the values they differ in, and their touch tables.
#include "play/play_common.hpp"
#include "common/kinds.hpp"
#include "play/shapes.hpp"

namespace game {

namespace {

// Designated initialisers must follow the order of the struct's fields, and a field left out takes
// its default from ShapeSpec. These constants have static storage, so the addresses handed to the
// registry stay valid for the whole run.
constexpr ShapeSpec kSquare{.kind = kind::block,
                            .colour = colour::blue,
                            .fallsOut = true,
                            .puffSpeed = 3,
                            .frozen = kind::block_frozen,
                            .stoned = kind::stoned_square};
// Unlike the square and the triangle, the circle does not set fallsOut and so takes the struct's
// default.
constexpr ShapeSpec kCircle{.kind = kind::circle,
                            .colour = colour::red,
                            .puffSpeed = 3,
                            .frozen = kind::circle_frozen,
                            .stoned = kind::stoned_circle};
constexpr ShapeSpec kTriangle{.kind = kind::triangle,
                              .colour = colour::green,
                              .fallsOut = true,
                              .puffSpeed = 3,
                              .frozen = kind::triangle_frozen,
                              .stoned = kind::stoned_triangle};
// Puffs far more readily than the small shapes: a hit at speed 1 passes 0.5 here but not their 3.
// It must then get more than 43 away from fixed walls before it can puff again. It names a frozen
// kind but no stoned one, and its touch table below matches that.
constexpr ShapeSpec kBigSquare{.kind = kind::block_big,
                               .colour = colour::grey,
                               .puffSpeed = 0.5,
                               .puffSize = 2,
                               .rearm = 43,
                               .frozen = kind::big_frozen};
// Names no puffSpeed, because its wall contacts go to hardHit, which shakes the view instead of
// making smoke.
constexpr ShapeSpec kGreenBall{.kind = kind::green_ball, .colour = colour::red, .fallsOut = true};
// This shape and the three after it name neither a frozen nor a stoned kind, so their tables must
// not include freeze or stone, which replace the shape with the kind named here.
constexpr ShapeSpec kBigTriangle{.kind = kind::big_triangle, .colour = colour::yellow};
constexpr ShapeSpec kBigBall{.kind = kind::big_ball, .colour = colour::orange};
constexpr ShapeSpec kSpeedBall{.kind = kind::speed_ball, .colour = colour::orange};
constexpr ShapeSpec kDiamond{.kind = kind::diamond, .colour = colour::purple};

// The square, circle and triangle: one table of reactions, their own base first.
void plainShape(rt::Registry& r, const ShapeSpec& s, rt::KindName base) {
    // The table includes both freeze and the stone reactions, so a spec passed here must name a
    // frozen and a stoned kind. The spec is kept by address and must not be a temporary.
    r.kind<Shape>(s.kind, kind::dynamic_parent, &s)
        .touch(base, &Shape::goal)
        .touch(kind::portal1, &Shape::portal)
        .touch(kind::snake_head, &Shape::stoneIfAlive)
        .touch(kind::predator, &Shape::stone)
        .touch(kind::red_bug, &Shape::stone)
        .touch(kind::blue_flame, &Shape::freeze)
        .touch(kind::static_parent, &Shape::wallPuff)
        .field("check", &Shape::check);
}

}  // namespace

void registerShapes(rt::Registry& r) {
    // The families are declared before the kinds that name them as parents, and mobile_parent
    // before the two families under it.
    r.family<MobileParent>(kind::mobile_parent);
    r.family<DynamicParent>(kind::dynamic_parent, kind::mobile_parent);
    r.family<FrozenParent>(kind::frozen_parent);
    r.family<StonedGroup>(kind::stoned_group, kind::mobile_parent);

    plainShape(r, kSquare, kind::block_end);
    plainShape(r, kCircle, kind::circle_end);
    plainShape(r, kTriangle, kind::triangle_end);
    r.kind<BlockBig>(kind::block_big, kind::dynamic_parent, &kBigSquare)
        .touch(kind::big_square_end, &BlockBig::split)
        .touch(kind::portal1, &Shape::portal)
        .touch(kind::blue_flame, &Shape::freeze)
        .touch(kind::static_parent, &Shape::wallPuff)
        .field<double>("check", &Shape::check);
    // Fixed walls and the map share one handler. It only sets a flag, so touching both in the same
    // frame still gives a single shake.
    r.kind<GreenBall>(kind::green_ball, kind::dynamic_parent, &kGreenBall)
        .touch(kind::green_ball_end, &GreenBall::goalGreen)
        .touch(kind::portal1, &Shape::portal)
        .touch(kind::static_parent, &GreenBall::hardHit)
        .touch(kind::map, &GreenBall::hardHit)
        .field("bam", &GreenBall::bam);
    r.kind<BigTriangle>(kind::big_triangle, kind::dynamic_parent, &kBigTriangle)
        .touch(kind::big_triangle_end, &Shape::goal)
        .touch(kind::portal1, &Shape::portal);
    // The base contact leads to release and not to goal, because the ball has to survive its first
    // contacts until its count runs out.
    r.kind<BigBall>(kind::big_ball, kind::dynamic_parent, &kBigBall)
        .touch(kind::big_ball_end, &BigBall::release)
        .touch(kind::portal1, &Shape::portal)
        .field("balls", &BigBall::balls);
    r.kind<SpeedBall>(kind::speed_ball, kind::dynamic_parent, &kSpeedBall)
        .touch(kind::speedball_end, &Shape::goal)
        .touch(kind::portal1, &Shape::portal);
    // Uses arrive in place of goal because can_move must go back to 1 when the diamond leaves.
    r.kind<Diamond>(kind::diamond, kind::dynamic_parent, &kDiamond)
        .touch(kind::diamond_end, &Diamond::arrive)
        .touch(kind::portal1, &Shape::portal);

    // The last argument is the live kind to return to. Each pair must mirror the frozen field of a
    // spec above: kSquare freezes into block_frozen, so block_frozen must lead back to block, or a
    // thawed shape would come back as a different one.
    r.kind<FrozenForm>(kind::block_frozen, kind::frozen_parent, kind::block);
    r.kind<FrozenForm>(kind::big_frozen, kind::frozen_parent, kind::block_big);
    r.kind<FrozenForm>(kind::circle_frozen, kind::frozen_parent, kind::circle);
    r.kind<FrozenForm>(kind::triangle_frozen, kind::frozen_parent, kind::triangle);

    struct Stoned {
        rt::KindName kind;
        rt::KindName live;
        const char* sound;
        rt::KindName infectedBase;
    };
    // Each row must agree with the stoned field of its spec: kCircle turns into stoned_circle,
    // which is cured back into circle.
    for (const Stoned& s : {Stoned{kind::stoned_square, kind::block, "snd_square", kind::stoned_block_base_on},
                            Stoned{kind::stoned_circle, kind::circle, "snd_circle", kind::circle_base_stoned_on},
                            Stoned{kind::stoned_triangle, kind::triangle, "snd_triangle", kind::triangle_base_stoned_on}})
        r.kind<StonedForm>(s.kind, kind::stoned_group, s.live, s.sound)
            .touch(s.infectedBase, &StonedForm::dissolve)
            .touch(kind::stone_machine, &StonedForm::cure);
}

}  // namespace game
