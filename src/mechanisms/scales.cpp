/*
 * Builds two weighing mechanisms out of physics joints, mostly while their pieces are being
 * created. Pan and counterweight each look up a rail point and slide on it, then the controller
 * looks up both and couples them; the wheel afterwards only reads the pan's speed and draws ropes
 * to it. The see-saw pieces record their neighbours, and segments 1 to 3 join themselves to what
 * they found. A lookup sees only what stands at that moment and is not repeated, so the order in
 * which a room creates its pieces decides which joints exist.
 */
#include "mechanisms/scales.hpp"

#include <cmath>
#include <string>

#include "common/kinds.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"
#include "mechanisms/joint_kit.hpp"
#include "mechanisms/walls.hpp"

namespace game {

namespace {

using joints::pos;

constexpr double kRailBrake = 5;  // N: the motor at speed 0 that slows pan and counterweight
constexpr double kHumSpeed = 0.2;
// y grows downwards, so a positive speed means sinking. Pan speeds from -0.2 to 0.08 leave the
// wheel still.
constexpr double kWheelSinks = 0.08, kWheelRises = -0.2;
constexpr double kWheelTurn = 0.1;
// Offsets from the pan's origin: a side piece is created 96 px out and 26 px up, but pinned 92 px
// out at the pan's own height.
constexpr double kEndsOut = 96, kEndsUp = 26, kEndsPin = 92;
// Where the pulley hangs from when its controller does not stand above both bodies.
constexpr double kPanGroundAbove = 150, kWeightGroundAbove = 100;
constexpr int kChainLinks = 12;
constexpr double kLinkW = 32, kLinkH = 8, kLinkDensity = 8;

// Pan and counterweight slide up and down against the nearest rail point, braked.
rt::JointH verticalRail(rt::Instance& self) {
    // Without a rail point the body gets no joint here, so nothing in this function guides or
    // brakes it.
    rt::Instance* rail = joints::nearest(self, kind::centrum);
    if (!rail) return {};
    // A motor told to keep speed 0 works against movement in either direction with at most 5 N, so
    // it acts like friction: a stronger pull still moves the body.
    return rt::physics().prismatic(
        rail->body, self.body, pos(self), {0, 10},
        {.motor = true, .speedPxPerSec = 0, .maxForce = kRailBrake, .collideConnected = true});
}

// The kinds of one see-saw. Segment 1 sits at index 0, so index n holds the segment after segment
// n.
struct SetKinds {
    std::array<rt::KindName, 4> segment;
    rt::KindName centre;
};
const SetKinds kFirstSet{{kind::waga_1, kind::waga_2, kind::waga_3, kind::waga_4}, kind::waga_center};
const SetKinds kSecondSet{{kind::waga_1_2, kind::waga_2_2, kind::waga_3_2, kind::waga_4_2},
                          kind::waga_center_2};

// A piece that does not stand yet leaves its reference empty.
void record(SeeSawParent& self, const SetKinds& set) {
    for (size_t i = 0; i < 4; ++i) self.segment[i] = joints::nearest(self, set.segment[i]);
    self.centre = joints::nearest(self, set.centre);
}

}  // namespace

// --- pulley scales ---

void Pan::onCreate() {
    setLook(*this, drawLook(2));
    rail = verticalRail(*this);
    for (int side : {0, 1}) {
        const double s = side == 0 ? -1 : 1;
        rt::Instance& end = rt::create(kind::waga_ends, x + s * kEndsOut, y - kEndsUp);
        const rt::Vec2 pin{x + s * kEndsPin, y};
        // Both anchors are the same point, which pins the piece there. For a pan at x 400 the
        // pieces are created at 304 and 496 and pinned at 308 and 492.
        rt::physics().distance(body, end.body, {.anchorA = pin, .anchorB = pin});
        ends[static_cast<size_t>(side)] = &end;
    }
}

void Pan::onStep() {
    if (phy().speed() > kHumSpeed) sfxOnce("snd_mechanizm");
}

void Counterweight::onCreate() {
    setLook(*this, drawLook(2));
    rail = verticalRail(*this);
}

void PulleyControl::onCreate() {
    rt::Instance* pan = joints::nearest(*this, kind::wga2);
    rt::Instance* weight = joints::nearest(*this, kind::wga1);
    // With either body absent no pulley is made, and pan and counterweight move independently.
    if (!pan || !weight) return;
    // The pulley hangs each body from straight above it.
    rt::Vec2 groundPan{pan->x, y}, groundWeight{weight->x, y};
    // One body level with or above the controller is enough to move both ground points. With the
    // controller at y 300, the pan at 280 and the counterweight at 500, they become 130 and 400.
    if (y >= pan->y || y >= weight->y) {
        rt::game().log("waga_control at y " + std::to_string(y) +
                       " does not stand above its pan and counterweight; the pulley hangs from above each");
        groundPan.y = pan->y - kPanGroundAbove;
        groundWeight.y = weight->y - kWeightGroundAbove;
    }
    pulley = rt::physics().pulley(pan->body, weight->body, groundPan, groundWeight, pos(*pan), pos(*weight),
                                  kPulleyRatio);
}

void PulleyWheel::onCreate() {
    frameSpeed = 0;
}

void PulleyWheel::onBeginStep() {
    rt::Instance* pan = rt::first(kind::wga2);
    if (!pan) return;  // keeps turning as it last did
    // A speed of 0.1 turns the wheel forwards, -0.1 stops it and -0.3 turns it backwards.
    const double v = pan->phy().vy();
    frameSpeed = v > kWheelSinks ? kWheelTurn : v < kWheelRises ? -kWheelTurn : 0;
}

void PulleyWheel::onDraw() {
    if (rt::Instance* pan = rt::first(kind::wga2)) {
        drawRope(pan->x - 65, pan->y - 10, x - 35, y - 10, "spr_rope");
        drawRope(pan->x + 65, pan->y - 10, x + 35, y - 10, "spr_rope");
    }
    // Drawn last, so the wheel covers the rope ends.
    rt::draw().self(*this);
}

void Chain::onCreate() {
    rt::Instance* pan = rt::first(kind::wga2);
    rt::Instance* bumper = rt::first(kind::map_bumper);
    rt::Instance* rail = rt::first(kind::centrum);
    if (!pan || !bumper || !rail) return;  // nothing to lay it by or tie it to: no chain
    rt::Ropes& ropes = rt::physics().ropes();
    ropes.init();
    // Direction 180 lays the links leftwards; twelve of 32 px come to 384 px. The start of the
    // rope is therefore its right end, which goes to the rail point.
    rope = ropes.create({pan->x, bumper->y}, 180, kLinkW, kLinkH, kChainLinks, nullptr, kLinkDensity, 0);
    // Tied between fixed pieces: twelve links this dense would drag any moving piece down.
    ropes.joinStart(rope, rail->body);
    ropes.joinEnd(rope, bumper->body);
}

void Chain::onDraw() {
    for (const rt::RopeSegment& s : rt::physics().ropes().segments(rope)) {
        // The picture's origin is its left end: drawn from the segment's left end, stretched to it.
        const double rad = s.angleDeg * 3.14159265358979323846 / 180;
        // Angles run counter-clockwise while y grows downwards, hence the negated sine. A 32 px
        // link centred at (100, 100) with angle 90 starts at (100, 116) and points up.
        const rt::Vec2 left = s.centre - rt::Vec2{std::cos(rad), -std::sin(rad)} * (s.w / 2);
        rt::draw().sprite("spr_rope", 0, left.x, left.y, s.w / 16, s.h / 4, s.angleDeg);
    }
}

// --- see-saw ---

void SeeSawParent::onCreate() {
    record(*this, kFirstSet);
}

// Replaces the base lookup instead of adding to it, so these pieces refer only to their own set.
void SeeSawSecondParent::onCreate() {
    record(*this, kSecondSet);
}

void SeeSawSegment::onCreate() {
    SeeSawParent::onCreate();
    // The array counts from 0, so index n is segment n + 1: segment 1 reads index 1, which holds
    // `waga_2`. An n of 4 would read past the end.
    rt::Instance* next = segment[static_cast<size_t>(n)].get();
    if (!next) {
        rt::game().log(kindName() + " finds no " +
                       std::string(kFirstSet.segment[static_cast<size_t>(n)].view()) +
                       " to lock to: place the see-saw centre first, then segments 4 to 1");
    } else {
        // The slide serves as a lock: its limit is switched on without a range of its own, and the
        // motor pushes against it.
        rt::physics().prismatic(
            body, next->body, pos(*this), {90, 90},
            {.limit = true, .motor = true, .speedPxPerSec = 50, .maxForce = 100, .collideConnected = true});
    }
    // Only segment 1 is hung on the centre; the others follow through their locks. If the centre
    // does not stand yet, the turning joint is left out without a log line.
    if (n == 1) {
        if (rt::Instance* c = centre.get())
            rt::physics().revolute(body, c->body, pos(*c),
                                   {.limit = true, .lowerDeg = 0, .upperDeg = 360, .maxTorque = 100});
    }
    setLook(*this, drawLook(4));
}

void SeeSawCentre::onCreate() {
    setLook(*this, drawLook(4));
}

// --- registration ---

void registerScales(rt::Registry& r) {
    // Shapes land on the pan, the counterweight and the beam, and knock the chain about.
    r.kind<Pan>(kind::wga2)
        .touch(kind::mobile_parent, &Pan::collideOnly)
        .touch(kind::static_parent, &Pan::collideOnly);
    r.kind<Counterweight>(kind::wga1)
        .touch(kind::mobile_parent, &Counterweight::collideOnly)
        .touch(kind::static_parent, &Counterweight::collideOnly);
    // Side pieces list only movable shapes, whereas pan and counterweight list the static family
    // too.
    r.kind<PanEnd>(kind::waga_ends).touch(kind::mobile_parent, &PanEnd::collideOnly);
    r.kind<ScalesRail>(kind::centrum);
    r.kind<PulleyControl>(kind::waga_control);
    r.kind<PulleyWheel>(kind::wga_rope);
    r.kind<Chain>(kind::chain);

    r.family<SeeSawParent>(kind::waga_parent).touch(kind::mobile_parent, &SeeSawParent::collideOnly);
    for (int n = 1; n <= 3; ++n)
        r.kind<SeeSawSegment>(kFirstSet.segment[static_cast<size_t>(n - 1)], kind::waga_parent, n);
    // The last segment has no next one to lock to, so it uses the plain parent, which only records
    // its neighbours.
    r.kind<SeeSawParent>(kind::waga_4, kind::waga_parent);
    r.kind<SeeSawCentre>(kind::waga_center);
    r.family<SeeSawSecondParent>(kind::waga_parent_2)
        .touch(kind::mobile_parent, &SeeSawSecondParent::collideOnly);
    for (rt::KindName k : kSecondSet.segment) r.kind<SeeSawSecondParent>(k, kind::waga_parent_2);
    // The second centre belongs to its family and gets the family's touch handler; the first
    // centre is registered without a family.
    r.kind<SeeSawSecondParent>(kind::waga_center_2, kind::waga_parent_2);
}

}  // namespace game
