/*
 * Gives the movable shapes their per-frame checks and touch reactions, handles their frozen and
 * stoned forms, and registers them from a table of family rows. A shape's step handler runs a
 * chain of checks and stops as soon as one has removed the shape. Speed is noted in that step and
 * read later by the wall touch handlers. A shape leaves by destroying itself, with home set first
 * if it reached its base, or by being replaced with the form its row names. Those forms use the
 * same row to find the live kind again.
 */
#include "play/shapes.hpp"

#include "common/blast.hpp"
#include "common/globals.hpp"
#include "common/kinds.hpp"
#include "common/portal.hpp"
#include "common/sound.hpp"
#include "platform/util/geom.hpp"
#include "play/play_common.hpp"
#include "play/shake.hpp"

namespace game {

// ---- families ----

void MobileParent::onStep() {
    if (blastReaches(*this, &Globals::bang, kind::bomb_complete, 50)) {
        oneShot(rt::OneShotKind::Firework, x, y, 2, colour::black);
        destroy();
    }
}

// Of the shapes, SpeedBall and Diamond forward here from their own onCreate. The others override
// it without calling the base, so creating one leaves shaked as it was.
void DynamicParent::onCreate() {
    G().shaked = 0;
}

void DynamicParent::onStep() {
    if (G().shaked == 1) screenShake(-255, 255);
    alpha = within(*this, kind::eye, 150) ? 0.02 : 1;
}

void DynamicParent::onTimer0() {
    phy().setActive(true);
}

// ---- the common part of every shape ----

bool Shape::bigBomb() {
    // On true the shape has already destroyed itself, so the caller must return at once. The home
    // flag stays false, which marks the removal as a loss.
    if (!blastReaches(*this, &Globals::bang, kind::bomb_complete, 60)) return false;
    oneShot(rt::OneShotKind::Firework, x, y, 2, family->colour);
    sfx("snd_glass");
    destroy();
    return true;
}

void Shape::look() {
    alpha = phy().active() ? 1 : 0.6;
}

bool Shape::fallsOut() {
    // Y grows downwards. In a room 768 high a shape at y 768 stays and one at 769 is removed.
    if (!family->fallsOut || y <= rt::game().room().height) return false;
    destroy();
    return true;
}

void Shape::rearm() {
    // Clears the mark set by wallPuff, so a shape that stays against a wall puffs once. A distance
    // exactly equal to the row's rearm still counts as near.
    if (rt::world().distanceTo(*this, kind::static_parent) > family->rearm) check = 0;
}

// The speed is noted before anything can return, because hitSpeed needs the value from before the
// bounce. A negative puffSpeed means no wall puff, so there is no mark to clear.
void Shape::onStep() {
    noteSpeed();
    if (bigBomb()) return;
    look();
    if (fallsOut()) return;
    if (family->puffSpeed >= 0) rearm();
}

void Shape::goal(rt::Instance&) {
    home = true;
    destroy();
}

void Shape::portal(rt::Instance&) {
    portalTransfer(*this);
}

void Shape::stoneIfAlive(rt::Instance&) {
    // Tests the head nearest to the shape, not the instance that was touched. With no head, or
    // with alive at anything but 1, the shape stays as it is.
    rt::Instance* head = rt::world().nearestByPosition(x, y, kind::snake_head);
    if (head && fieldNum(*head, "alive") == 1)
        rt::world().replace(*this, family->stoned, rt::KeepRotation::No);
}

void Shape::stone(rt::Instance&) {
    // The row must name a stoned kind; shapeKind registers this reaction only for rows that do.
    rt::world().replace(*this, family->stoned, rt::KeepRotation::No);
}

void Shape::freeze(rt::Instance&) {
    oneShot(rt::OneShotKind::Explosion, x, y, 1, colour::blue);
    sfx("snd_frozen");
    rt::world().replace(*this, family->frozen, rt::KeepRotation::Yes);
}

void Shape::wallPuff(rt::Instance&) {
    // The comparison is strict and takes the larger of the speeds before and after the bounce.
    // With puffSpeed 3, a hit that comes in at 5 and leaves at 1 puffs, while one at exactly 3
    // does not.
    if (hitSpeed() > family->puffSpeed && check == 0) {
        oneShot(rt::OneShotKind::Smoke, x, y, family->puffSize, family->colour);
        check = 1;
    }
}

// ---- the special shapes ----

void BlockBig::split(rt::Instance&) {
    home = true;
    destroy();
    for (int k = 0; k < 4; ++k) rt::create(kind::block, x, y);
    // The count must rise by as many squares as the loop creates.
    G().squares += 4;
}

void GreenBall::onStep() {
    noteSpeed();
    if (bigBomb()) return;
    look();
    if (fallsOut()) return;
    // A touch sets bam after the step, so the shake is requested one frame later, and several hits
    // in one frame give one request. A ball removed above drops its pending shake.
    if (bam == 1) {
        requestShake(-5, 5);
        bam = 0;
    }
}

void GreenBall::hardHit(rt::Instance&) {
    if (hitSpeed() > 1.5) bam = 1;
}

void GreenBall::goalGreen(rt::Instance&) {
    sfx("snd_big_green");
    home = true;
    destroy();
}

void BigTriangle::kick(double strength) {
    // The two angles are independent, so strength bounds each component and not the length. At
    // 455, angles 0 and 90 give (455, -455), about 643 long, while 90 and 0 give almost nothing.
    double a = rt::rng().random(360), b = rt::rng().random(360);
    phy().impulseAt({x, y}, {strength * std::cos(rt::degToRad(a)), -strength * std::sin(rt::degToRad(b))});
}

// The two timers arm each other. With the first set to 60, the kicks come at steps 60 (455), 180
// (855) and 300 (455).
void BigTriangle::onTimer0() {
    kick(455);
    timer[1] = 120;
}

void BigTriangle::onTimer1() {
    kick(855);
    timer[0] = 120;
}

void BigBall::release(rt::Instance&) {
    if (balls > 0) {
        balls -= 1;
        rt::create(kind::speed_ball, x + rt::rng().random(5), y + rt::rng().random(10));
    }
    // Tested after the decrement, so the contact that releases the last ball also sends the big
    // ball home: 3, 2, 1, then 0 and gone.
    if (balls == 0) {
        home = true;
        destroy();
    }
}

void SpeedBall::onStep() {
    if (bigBomb()) return;
    look();
    // The ball can stay over the flame for many frames; the exists test keeps it from adding
    // another fail object each time.
    if (rt::world().overlaps(*this, kind::fire_flame) && !rt::exists(kind::fail))
        createIfBuilt(kind::fail, x, y);
}

void Diamond::onStep() {
    // Cleared again on every step, so while another diamond remains, the 1 set by arrive lasts
    // only until that one's next step.
    G().can_move = 0;
    look();
    rt::Input& in = rt::input();
    rt::Vec2 t = in.touch();
    // The impulse goes to the diamond nearest the touch, which need not be this one, although the
    // reach of 100 is measured from this one.
    rt::Instance* nearest = rt::world().near(t.x, t.y, kind::diamond, 1);
    if (!nearest || !in.held() || !within(*this, kind::mouse, 100)) return;
    // The direction runs from the touch to the diamond, so 30 pushes away and -30 pulls closer.
    // With the touch at (100, 100) and the diamond at (150, 100), a push is (30, 0) and a pull is
    // (-30, 0).
    double d = rt::pointDirection(t.x, t.y, nearest->x, nearest->y);
    if (rt::exists(kind::push_sign))
        nearest->phy().impulseAt(t, {rt::lengthdirX(30, d), rt::lengthdirY(30, d)});
    if (rt::exists(kind::pull_sign))
        nearest->phy().impulseAt(t, {rt::lengthdirX(-30, d), rt::lengthdirY(-30, d)});
}

void Diamond::arrive(rt::Instance&) {
    G().can_move = 1;
    home = true;
    destroy();
}

// ---- the frozen and stoned forms ----

void FrozenForm::onStep() {
    if (!within(*this, kind::fire_flame, 40)) return;
    rt::create(family->shape, x, y);
    oneShot(rt::OneShotKind::Explosion, x, y, 1, colour::blue);
    destroy();
}

void StonedForm::cure(rt::Instance&) {
    // The position is copied first so that the new shape does not depend on an instance already
    // destroyed.
    double px = x, py = y;
    destroy();
    rt::create(family->shape, px, py);
}

void StonedForm::dissolve(rt::Instance&) {
    oneShot(rt::OneShotKind::Explosion, x, y, 3, colour::black);
    sfx(family->base.goalSound);
    destroy();
}

// ---- registration ----

namespace {

// The reactions every shape kind shares, each where its row says the kind has it: its own base
// first, the portal, the creatures that turn it to stone, the freezing ball, the wall puff.
template <class T>
rt::KindDecl<T> shapeKind(rt::Registry& r, const ShapeFamilyRow& f, void (T::*goal)(rt::Instance&)) {
    // Each instance keeps the pointer to its row, so the row must outlive every shape made from
    // it.
    auto k = r.kind<T>(f.shape, kind::dynamic_parent, &f);
    k.touch(f.base.kind, goal).touch(kind::portal1, &Shape::portal);
    if (f.stoned)
        k.touch(kind::snake_head, &Shape::stoneIfAlive)
            .touch(kind::predator, &Shape::stone)
            .touch(kind::red_bug, &Shape::stone);
    if (f.frozen) k.touch(kind::blue_flame, &Shape::freeze);
    // This is the same test as in Shape::onStep, so the puff and its re-arming are switched on
    // together.
    if (f.puffSpeed >= 0)
        k.touch(kind::static_parent, &Shape::wallPuff).template field<double>("check", &Shape::check);
    return k;
}

const ShapeFamilyRow& row(rt::KindName shape) {
    // The shape must have a row, since the result is dereferenced directly.
    return *findShapeFamily(shape);
}

}  // namespace

void registerShapes(rt::Registry& r) {
    r.family<MobileParent>(kind::mobile_parent);
    r.family<DynamicParent>(kind::dynamic_parent, kind::mobile_parent);
    r.family<FrozenParent>(kind::frozen_parent);
    r.family<StonedGroup>(kind::stoned_group, kind::mobile_parent);

    for (rt::KindName k : {kind::block, kind::circle, kind::triangle})
        shapeKind<Shape>(r, row(k), &Shape::goal);
    shapeKind<BlockBig>(r, row(kind::block_big), &BlockBig::split);
    shapeKind<GreenBall>(r, row(kind::green_ball), &GreenBall::goalGreen)
        .touch(kind::static_parent, &GreenBall::hardHit)
        .touch(kind::map, &GreenBall::hardHit)
        .field("bam", &GreenBall::bam);
    shapeKind<BigTriangle>(r, row(kind::big_triangle), &Shape::goal);
    shapeKind<BigBall>(r, row(kind::big_ball), &BigBall::release).field("balls", &BigBall::balls);
    shapeKind<SpeedBall>(r, row(kind::speed_ball), &Shape::goal);
    shapeKind<Diamond>(r, row(kind::diamond), &Diamond::arrive);

    // The forms come from the same rows as the shapes, so a row that names a new frozen or stoned
    // kind gets it registered here without further code.
    for (const ShapeFamilyRow& f : kShapeFamilies) {
        if (f.frozen) r.kind<FrozenForm>(f.frozen, kind::frozen_parent, &f).collideWith(kind::static_parent);
        if (f.stoned)
            r.kind<StonedForm>(f.stoned, kind::stoned_group, &f)
                .touch(f.infected.awake, &StonedForm::dissolve)
                .touch(kind::stone_machine, &StonedForm::cure);
    }
}

}  // namespace game
