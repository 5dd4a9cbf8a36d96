/*
 * Registration ties each builder kind to a row of the table, and that row decides which wheel,
 * lift, start marker and slide axis the builder uses. At creation the builder makes the pieces and
 * joins them, keeping the joint handles. From then on the pieces meet only through physics: a
 * handle's impulse turns the wheel, and the gear joint passes that turn to the lift.
 */
#include "mechanisms/gear_lift.hpp"

#include <array>
#include <cmath>

#include "common/globals.hpp"
#include "common/kinds.hpp"
#include "common/sound.hpp"

namespace game {

namespace {

// clang-format off
const std::array<GearLiftRow, 2> kGearLifts{{
    {kind::dzwigar,  kind::zebatka,          kind::podnosnik,          kind::podnosnik_przeszkoda, {0, 20}},
    {kind::wypadnia, kind::wypadnia_zebatka, kind::wypadnia_podnosnik, kind::dzwigar_przeszkoda,   {20, 0}},
}};
// clang-format on

// The prismatic joints' anchor: a fixed point of the room; only the axis matters to a slider.
constexpr rt::Vec2 kSlideAnchor{64, 64};
constexpr int kLiftLooks = 5;
constexpr double kBeamJump = 5;

rt::BodyH bodyOf(rt::Instance& i) {
    return i.phy().handle();
}

}  // namespace

void GearLiftBuilder::onCreate() {
    rt::Physics& ph = rt::physics();
    rt::Instance& wheel = rt::create(row->wheel, x, y);
    for (double side : {-1.0, 1.0}) {
        // The two passes put the handles at x - 75 and x + 75, level with the wheel's centre.
        rt::Instance& handle = rt::create(kind::kwadrat, x + side * kHandleArm, y);
        // Locked pins: the handles turn with the wheel as rigid spokes.
        ph.revolute(bodyOf(handle), bodyOf(wheel), {handle.x, handle.y}, {.limit = true});
    }
    rt::Instance* marker = rt::first(row->startMarker);
    if (!marker)
        rt::game().log(rt::game().roomName() + ": " + kindName() + " finds no " +
                       std::string(row->startMarker.view()) + "; its lift starts at the builder");
    rt::Instance& lift = rt::create(row->lift, marker ? marker->x : x, marker ? marker->y : y);
    // The order matters: the gear joint is built from the other two, so the pin and the slider
    // must exist first.
    spin = ph.revolute(bodyOf(*this), bodyOf(wheel), {wheel.x, wheel.y});
    slide = ph.prismatic(bodyOf(*this), bodyOf(lift), kSlideAnchor, row->axis);
    gear = ph.gear(spin, slide, kGearRatio);
}

void Wheel::onCreate() {
    if (startsUnturned) phy().setRotation(0);
}

void Lift::onCreate() {
    frameSpeed = 0;
    // With the frame speed at 0, the look drawn here stays.
    frame = rt::rng(rt::RngStream::looks).irandom(0, kLiftLooks - 1);
}

void Lift::onStep() {
    if (hums && phy().speed() > kLiftHum) sfxOnce("snd_wheel");
}

void Handle::onStep() {
    if (G().lock != "none" || !rt::input().held()) return;
    // Whichever sign stands gives the way: away from the finger or toward it.
    double way = rt::exists(kind::push_sign) ? 1 : rt::exists(kind::pull_sign) ? -1 : 0;
    // The push sign wins when both signs exist, and a marker exactly 50 px away is already out of
    // reach.
    if (way == 0 || !(rt::world().distanceTo(*this, kind::mouse) < kHandleReach)) return;
    rt::Vec2 touch = rt::input().touch();
    rt::Vec2 d{x - touch.x, y - touch.y};
    double len = std::hypot(d.x, d.y);
    // The finger right on the handle's centre gives no direction: nothing to push.
    if (len == 0) return;
    // Dividing by the length keeps the strength at 20 whatever the distance: an offset of (18, 24)
    // has length 30 and gives (12, 16) when pushing, (-12, -16) when pulling.
    phy().impulseAt(touch, {way * kHandleImpulse * d.x / len, way * kHandleImpulse * d.y / len});
}

void SliderTest::onCreate() {
    rt::Instance& beam = rt::create(kind::bela, x, y);
    slide = rt::physics().prismatic(bodyOf(*this), bodyOf(beam), kSlideAnchor, {20, 0});
}

void Beam::bump(rt::Instance&) {
    // Moves the beam by position, not by impulse: from y 200 to 195, with x kept.
    phy().setPosition({x, y - kBeamJump});
}

void registerGearLifts(rt::Registry& r) {
    // Builders keep a pointer to their row, so the table must outlive them.
    for (const GearLiftRow& g : kGearLifts) r.kind<GearLiftBuilder>(g.builder, "", &g);
    r.kind<Wheel>(kind::zebatka, "", false);
    r.kind<Wheel>(kind::wypadnia_zebatka, "", true);
    r.kind<Lift>(kind::podnosnik, "", true).collideWith(kind::static_parent).collideWith(kind::mobile_parent);
    r.kind<Lift>(kind::wypadnia_podnosnik, "", false)
        .collideWith(kind::static_parent)
        .collideWith(kind::mobile_parent);
    r.kind<Handle>(kind::kwadrat);
    r.kind<LiftMarker>(kind::podnosnik_przeszkoda);
    r.kind<LiftMarker>(kind::dzwigar_przeszkoda);
    r.kind<SliderTest>(kind::slider_test);
    r.kind<Beam>(kind::bela).touch(kind::mobile_parent, &Beam::bump);
}

}  // namespace game
