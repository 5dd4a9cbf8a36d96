/*
 * Builds two plants from separate instances that find each other by position or by stored
 * references. The flower creates its mouth, whose step records the nearest pieces; a touch handler
 * passes one record to snap, which swaps the open flower for the closed one and may start the
 * timer that loses the level. The other plant creates roots, and each hangs links and a tip. The
 * tip's step picks the target that its touch handler grabs, so a step must come before a catch.
 */
#include "creatures/plants.hpp"

#include <cmath>

#include "common/colours.hpp"
#include "common/kinds.hpp"
#include "common/sound.hpp"

namespace game {

namespace {

void stillFrame(rt::Instance& i, int frame) {
    i.frame = frame;
    i.frameSpeed = 0;
}

rt::Instance* nearest(const rt::Instance& self, rt::KindRef kind) {
    return rt::world().nearestByPosition(self.x, self.y, kind);
}

// An impulse of `size` on the body of `self` at `at`, pointing from `from` toward `to`.
void pull(rt::Instance& self, rt::Vec2 at, rt::Vec2 from, rt::Vec2 to, double size) {
    // The offset is scaled to length `size`: from (0, 0) to (3, 4) with size 100, len is 5 and the
    // impulse (60, 80). Two equal points give no direction, and the check keeps len from dividing
    // by zero.
    double dx = to.x - from.x, dy = to.y - from.y, len = std::hypot(dx, dy);
    if (len > 0) self.phy().impulseAt(at, {size * dx / len, size * dy / len});
}

}  // namespace

// --- sundew ---

void KwiatOpen::onCreate() {
    stillFrame(*this, 1);
    rt::create(kind::kwiat_center, x, y);
    sides[0] = &rt::create(kind::kwiat_kolizja, x - 20, y + 20);
    sides[1] = &rt::create(kind::kwiat_kolizja2, x + 30, y + 20);
}

void KwiatCenter::onCreate() {
    frameSpeed = 0.2;
    // KwiatOpen creates the mouth at its own position, so the nearest open flower is the one it
    // belongs to.
    flower = nearest(*this, kind::kwiat_open);
}

void KwiatCenter::onStep() {
    // The touch handlers ignore the instance they are given and use these records, so the piece
    // caught is the nearest of its kind as of the last step.
    mover = nearest(*this, kind::mobile_parent);
    bug = nearest(*this, kind::red_bug);
    brick = nearest(*this, kind::brick);
}

void KwiatCenter::catchBody(rt::Instance&) {
    snap(mover, true);
}
void KwiatCenter::catchBug(rt::Instance&) {
    snap(bug, false);
}
void KwiatCenter::catchBrick(rt::Instance&) {
    snap(brick, false);
}

void KwiatCenter::snap(const rt::InstanceRef& caught, bool losesLevel) {
    // What the mouth recorded may have gone since: then there is nothing to close on. A piece that
    // is both a red bug and a movable body meets two of its handlers; the first one closes it.
    rt::Instance* c = caught.get();
    if (removed) return;
    if (!c) return;
    // The catch is moved onto the mouth before the closed flower is created, because KwiatClosed
    // looks up the nearest movable body to set the width of its cage.
    c->phy().setPosition({x, y});
    rt::Instance* open = flower.get();
    double fx = open ? open->x : x, fy = open ? open->y : y;
    rt::create(kind::kwiat_closed, fx, fy);
    if (open) {
        for (const rt::InstanceRef& s : open->as<KwiatOpen>().sides)
            if (rt::Instance* side = s.get()) side->destroy();
        open->destroy();
    }
    if (losesLevel) rt::create(kind::kwiat_fail, x, y);
    sfx("snd_sundew_catch");
    destroy();
}

void KwiatClosed::onCreate() {
    alpha = 0.9;
    stillFrame(*this, 0);
    // A soft square is wider: the side walls stand further out.
    rt::Instance* mover = nearest(*this, kind::mobile_parent);
    // A soft square puts the side walls at x - 50 and x + 55; otherwise, or with no movable body,
    // they stand at x - 35 and x + 40.
    double out = mover && mover->is(kind::solid_square.view()) ? 15 : 0;
    rt::create(kind::kwiat_wall1, x - 35 - out, y - 30);
    rt::create(kind::kwiat_wall1, x + 40 + out, y - 30);
    rt::create(kind::kwiat_wall2, x, y - 60);
    rt::create(kind::kwiat_wall2, x, y + 10);
}

void KwiatFail::onCreate() {
    timer[0] = kCaughtFailFrames;
}

void KwiatFail::onTimer0() {
    loseLevel(x, y);
}

// --- carnivore ---

void Roslinka::onCreate() {
    frameSpeed = 0.1;
    for (double dx : {-10.0, 10.0, 20.0, -20.0}) rt::create(kind::mother_macka, x + dx, y);
}

void MotherMacka::onCreate() {
    stillFrame(*this, rt::rng(rt::RngStream::looks).irandom(0, 3));
    rt::Physics& p = rt::physics();
    rt::Instance* prev = this;
    // Link 1 stands 60 px above the root, the others fold back down beside it; the tip hangs from
    // link 4 beside link 5.
    for (int k = 0; k < kTentacleLinkCount; ++k) {
        double ly = k == 0 ? y - 60 : y + k;
        rt::Instance& link = rt::create(kind::roslinka_macka, x, ly);
        stillFrame(link, rt::rng(rt::RngStream::looks).irandom(0, 3));
        link.as<RoslinkaMacka>().parent = prev;
        p.distance(prev->body, link.body, {.frequency = 10, .dampingRatio = k == 0 ? 1.0 : 0.0});
        if (k < kTentacleLinkCount - 1) prev = &link;
    }
    rt::Instance& tip = rt::create(kind::macka_end, x, y + 4);
    p.distance(prev->body, tip.body);
}

void RoslinkaMacka::onDraw() {
    if (rt::Instance* p = parent.get()) rt::draw().line(x, y, p->x, p->y, 5, colours::black, 1);
    rt::draw().self(*this);
}

void MackaEnd::onStep() {
    const CreatureRow& row = *creatureRow(kind::macka_end);
    rt::Instance* t = nearest(*this, kind::mobile_parent);
    target = t;
    // A tip keeps no reference to the plant that grew it, so a catch is dragged toward whichever
    // plant is nearest.
    rt::Instance* plant = nearest(*this, kind::roslinka);
    // The hold is given up here only once no movable body is left. licznik keeps its value: after
    // 100 frames held, a later catch needs only lossFrames - 100 more.
    if (catch_ == 1 && !rt::exists(kind::mobile_parent)) catch_ = 0;
    bool within = t && rt::gap(bbox(), t->bbox()) < row.range;
    if (within) {
        phy().setActive(true);
        hunt(*this, row, true);
    }
    if (catch_ == 1 && plant) pull(*this, {x, y}, {x, y}, {plant->x, plant->y + 40}, kTipDrag);
    if (!within) phy().setActive(false);
    if (catch_ == 1) licznik += 1;
    // While the hold lasts, the count equals lossFrames for a single frame, so loseLevel is called
    // once and not on every later frame.
    if (licznik == row.lossFrames) loseLevel(x, y);
}

void MackaEnd::grab(rt::Instance&) {
    // The body it grabs is the one it hunted this frame; gone since, it grabs nothing.
    rt::Instance* t = target.get();
    if (!t) return;
    // The kick comes before the catch_ check, so touches during a hold repeat it. It acts on the
    // tip, pointing away from the body.
    pull(*this, {t->x, t->y}, {t->x, t->y}, {x, y}, kTipGrabKick);
    if (catch_ != 0) return;
    hold = rt::physics().distance(t->body, body,
                                  {.anchorA = rt::Vec2{t->x, t->y - 10}, .anchorB = rt::Vec2{x, y}});
    catch_ = 1;
}

// --- registration ---

void registerPlants(rt::Registry& r) {
    r.kind<KwiatOpen>(kind::kwiat_open);
    r.kind<KwiatCenter>(kind::kwiat_center)
        .touch(kind::brick, &KwiatCenter::catchBrick)
        .touch(kind::red_bug, &KwiatCenter::catchBug)
        .touch(kind::mobile_parent, &KwiatCenter::catchBody);
    r.kind<KwiatClosed>(kind::kwiat_closed);
    r.kind<KwiatFail>(kind::kwiat_fail);
    for (rt::KindName w : {kind::kwiat_kolizja, kind::kwiat_kolizja2, kind::kwiat_wall1, kind::kwiat_wall2})
        r.kind<PlantWall>(w, kind::static_parent);
    r.kind<Roslinka>(kind::roslinka);
    r.kind<MotherMacka>(kind::mother_macka);
    r.kind<RoslinkaMacka>(kind::roslinka_macka);
    r.kind<MackaEnd>(kind::macka_end)
        .touch(kind::mobile_parent, &MackaEnd::grab)
        .field("catch", &MackaEnd::catch_)
        .field("licznik", &MackaEnd::licznik);
}

}  // namespace game
