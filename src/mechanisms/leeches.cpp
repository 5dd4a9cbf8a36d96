#include "mechanisms/leeches.hpp"

#include <cmath>

#include "common/colours.hpp"
#include "common/globals.hpp"
#include "common/kinds.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"
#include "mechanisms/joint_kit.hpp"
#include "mechanisms/walls.hpp"

namespace game {

namespace {

using joints::pos;

constexpr double kLinkFrequency = 10;  // Hz, the rope's springs
constexpr double kLastLinkGap = 25;    // px from the last link to the far end
constexpr double kLiveReach = 10;      // a plug this near the battery is live
constexpr double kStingReach = 20;
constexpr double kShakeRange = 55;
constexpr double kArmedSpeed = 0.1;
constexpr double kRopePower = 6;
constexpr double kLidAway = 100, kLidNearPlug = 20;

// What an armed plug sticks to. The plain rope's ends meet the same, battery and accumulator aside.
struct Partner {
    rt::KindName kind;
    bool electric;
};
constexpr Partner kPartners[] = {
    {kind::zaslona_collision, false},
    {kind::waga_parent, false},
    {kind::waga_parent_2, false},
    {kind::brick, false},
    {kind::solid_square_solid, false},
    {kind::akumulator, true},
    {kind::lighting, true},
    {kind::klatka_zamk, false},
    {kind::static_parent, false},
};

void showPicture(rt::Instance& i, const char* sprite) {
    i.sprite = rt::game().sprites().find(sprite);
}
const char* idlePicture(int n) {
    return n == 1 ? "spr_wtyczka1" : "spr_wtyczka1b";
}
double& plugged(int n) {
    return n == 1 ? G().plugged : G().plugged2;
}
double& live(int n) {
    return n == 1 ? G().elektro1 : G().elektro2;
}

// Links from `from` downward, 1 px apart, on springs; the far end 25 px below the last on a rigid
// joint. Returns the far end.
rt::Instance& buildRope(rt::Instance& from, rt::KindName link, rt::KindName farEnd) {
    rt::Physics& p = rt::physics();
    rt::Instance* prev = &from;
    for (int k = 0; k < kLeechLinks; ++k) {
        rt::Instance& l = rt::create(link, from.x, from.y + k);
        p.distance(prev->body, l.body, {.frequency = kLinkFrequency, .dampingRatio = 0});
        if (link.slot == kind::lina_wtyczki.slot) l.as<LeechLink>().parent = prev;
        prev = &l;
    }
    rt::Instance& end = rt::create(farEnd, from.x, prev->y + kLastLinkGap);
    p.distance(prev->body, end.body);
    return end;
}

}  // namespace

// --- plugs ---

void Plug::onCreate() {
    shake_on = shake = 0;
    partStart(*this);
    setLook(*this, 0);
    if (n == 2) {
        G().plugged2 = 0;
        return;
    }
    G().elektro1 = G().elektro2 = 0;
    G().plugged = 0;
    buildRope(*this, kind::lina_wtyczki, kind::wtyczka2);
}

void Plug::onRoomEnd() {
    partEnd(*this);
}

void Plug::stick(rt::KindRef partner) {
    if (!armed()) return;  // idle or stuck: it only collides
    sfx("snd_leech_catch");
    if (rt::Instance* to = joints::nearest(*this, partner))
        weld = rt::physics().weld(body, to->body, pos(*this), {.referenceAngleDeg = 0, .frequency = 10});
    plugged(n) = 1;
    stuck = true;
    showPicture(*this, "spr_wtyczka2");
    frameSpeed = 0;
}

void Plug::onPress() {
    if (frameSpeed == 0) frameSpeed = kArmedSpeed;
    if (stuck) {
        stuck = false;
        showPicture(*this, idlePicture(n));
        frameSpeed = 0;
        joints::cut(weld);  // gone already if its partner went: nothing to do then
        plugged(n) = 0;
    }
    sfx("snd_leech_select");
}

void Plug::onStep() {
    phy().setFixedRotation(plugged(n) == 1);
    if (joints::nearer(*this, kind::lighting, kLiveReach)) {
        live(n) = 1;
        if (!rt::audio().isPlaying("snd_electriced") && !rt::audio().isPlaying("snd_electro_awaria"))
            sfx("snd_electriced");
    } else {
        live(n) = 0;
    }
    if (live(3 - n) == 1) partWtyczka(*this);
    if (shake_on == 1) shake = std::round(shake * 10 + 1) / 10;
    if (shake > 0) requestShake(-kShakeRange, kShakeRange);
    if (shake >= 1) shake_on = shake = 0;
}

void Plug::kill(rt::Instance&) {
    if (live(3 - n) != 1) return;  // a plug on the battery makes the other deadly, not itself
    shake_on = 1;
    if (rt::Instance* part = joints::nearest(*this, kind::snake_collision)) {
        joints::effectAt(rt::OneShotKind::Smoke, *part, 3, colours::black);
        part->destroy();
    }
}

// --- rope links ---

void LeechLink::onStep() {
    // Every link decides for every sting; the last link handled in the frame has the final word.
    const bool hold = joints::nearer(*this, kind::rope_end, kStingReach);
    rt::with(kind::rope_end, [hold](rt::Instance& sting) { sting.phy().setActive(!hold); });
}

void LeechLink::onDraw() {
    if (rt::Instance* p = parent.get()) rt::draw().line(x, y, p->x, p->y, 6, colours::purple, 1);
    rt::draw().self(*this);
}

void RopeHead::onCreate() {
    setLook(*this, 0);
    buildRope(*this, kind::rope_linka, kind::linka_2);
}

void RopeLink::onCreate() {
    setLook(*this, drawLook(4));
    phy().setFixedRotation(true);
}

void RopeLink::onStep() {
    powerControlLinka(kind::rope_linka, kRopePower, kRopePower);
}

void RopeEnd::onCreate() {
    setLook(*this, 0);
    // The far end never sticks, yet its coming clears the second plug's flag.
    G().plugged2 = 0;
    timer[0] = 2;
}

void RopeEnd::onTimer0() {
    if (rt::Instance* t = rt::first(kind::linka2_target)) phy().setPosition(pos(*t));
}

// --- cage ---

void Cage::onCreate() {
    rt::create(kind::klatka_zamk, x, y - 32);
    for (double dx : {-60.0, 64.0}) {
        rt::Instance& bar = rt::create(kind::klatka_bok, x + dx, y);
        rt::physics().distance(body, bar.body, {.anchorA = pos(bar), .anchorB = pos(bar)});
    }
}

void CageLid::onCreate() {
    phy().setFixedRotation(true);
}

void CageLid::onStep() {
    const double toCage = rt::world().distanceTo(*this, kind::klatka);
    const double toPlug = rt::world().distanceTo(*this, kind::wtyczka_collsion);
    if (toCage > kLidAway && toPlug > kLidNearPlug) {
        phy().setFixedRotation(false);
    } else if (phy().speed() == 0) {
        phy().setFixedRotation(true);
    }
}

// --- registration ---

void registerLeeches(rt::Registry& r) {
    r.family<PlugFamily>(kind::wtyczka_collsion);
    for (int n : {1, 2}) {
        auto k = r.kind<Plug>(n == 1 ? kind::wtyczka1 : kind::wtyczka2, kind::wtyczka_collsion, n);
        for (const Partner& p : kPartners)
            k.touchFn(p.kind, [kind = p.kind](Plug& self, rt::Instance&) { self.stick(kind); });
        k.touch(kind::snake_collision, &Plug::kill).touch(kind::mobile_parent, &Plug::collideOnly);
    }
    r.kind<LeechLink>(kind::lina_wtyczki);
    // The plain rope is there to shove movable bodies about; the leech rope passes through them.
    r.kind<RopeLink>(kind::rope_linka).collideWith(kind::mobile_parent);
    auto head = r.kind<RopeHead>(kind::linka1);
    for (const Partner& p : kPartners)
        if (!p.electric) head.touch(p.kind, &RopeHead::collideOnly);
    auto far = r.kind<RopeEnd>(kind::linka_2);
    for (const Partner& p : kPartners)
        if (!p.electric) far.touch(p.kind, &RopeEnd::collideOnly);
    r.kind<RopeTarget>(kind::linka2_target);
    r.kind<Cage>(kind::klatka).touch(kind::mobile_parent, &Cage::collideOnly);
    // The lid rests on the bars and in the cage.
    r.kind<CageLid>(kind::klatka_zamk)
        .touch(kind::klatka_bok, &CageLid::collideOnly)
        .touch(kind::klatka, &CageLid::collideOnly)
        .touch(kind::mobile_parent, &CageLid::collideOnly)
        .touch(kind::static_parent, &CageLid::collideOnly);
    r.kind<CageBar>(kind::klatka_bok).touch(kind::mobile_parent, &CageBar::collideOnly);
}

}  // namespace game
