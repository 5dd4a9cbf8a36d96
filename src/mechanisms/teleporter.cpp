#include "mechanisms/teleporter.hpp"

#include <array>

#include "common/colours.hpp"
#include "common/globals.hpp"
#include "common/kinds.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"
#include "platform/particles/one_shot.hpp"
#include "platform/util/geom.hpp"

namespace game {

namespace {

void effectAt(rt::OneShotKind kind, double x, double y, double size, rt::Colour c) {
    rt::game().effects().effect(kind, x, y, size, c, rt::Layer::Above);
}
void effectAt(rt::OneShotKind kind, const rt::Instance& at, double size, rt::Colour c) {
    effectAt(kind, at.x, at.y, size, c);
}

double boxGap(const rt::Instance& a, const rt::Instance& b) {
    return rt::gap(a.bbox(), b.bbox());
}

// The direction from one random point to another, each coordinate a whole number 0..360.
double randomDirection() {
    rt::Rng& rng = rt::rng();
    int a = rng.irandom(0, 360), b = rng.irandom(0, 360), c = rng.irandom(0, 360), d = rng.irandom(0, 360);
    return rt::pointDirection(a, b, c, d);
}

void impulseFrom(rt::Instance& body, double atX, double atY, double strength, double dirDeg) {
    body.phy().impulseAt({atX, atY}, {rt::lengthdirX(strength, dirDeg), rt::lengthdirY(strength, dirDeg)});
}

bool portalOn() {
    return G().portal == "on";
}

// Bolts from the engine to what powers it.
constexpr int kBolts = 4;
constexpr double kBoltStepMin = 10, kBoltStepMax = 20, kBoltOffsetMin = 3, kBoltOffsetMax = 20;
constexpr double kBoltRise = 20;  // the bolts leave the engine this far above its position
constexpr std::array<rt::Colour, 3> kBoltColours{colours::yellow, colours::purple, colours::red};

constexpr int kScatterShapes = 9;       // the nearest shapes the exit portal throws
constexpr int kScatterRandomRanks = 4;  // of them, thrown in a random direction
constexpr int kScatterStoned = 4;       // the nearest stoned shapes, thrown straight away

}  // namespace

// --- portal engine ---

void PortalEngine::onCreate() {
    frameSpeed = 0.1;
    G().portal = "off";
}

void PortalEngine::onBeginStep() {
    // The nearest shape, soft morphing square and solid morphing square, by position; each is
    // measured from box to box. None of a kind counts as far.
    bool anyNear = false, allFar = true;
    target = {};
    for (rt::KindName k : {kind::dynamic_parent, kind::solid_square, kind::solid_square_solid}) {
        rt::Instance* c = rt::world().nearestByPosition(x, y, k);
        if (!c) continue;
        double g = boxGap(*this, *c);
        if (g < kEngineReach) {
            if (!anyNear) target = c;
            anyNear = true;
        }
        if (g <= kEngineReach) allFar = false;
    }
    // A nearest body at exactly the reach, with none nearer, leaves the state as it was.
    if (anyNear) G().portal = "on";
    if (allFar) G().portal = "off";
    if (anyNear) sfxOnce("snd_teleport_elektro");
}

void PortalEngine::onDraw() {
    rt::Colour bolt = kBoltColours[static_cast<size_t>(
        rt::rng(rt::RngStream::effects).irandom(0, static_cast<int>(kBoltColours.size()) - 1))];
    rt::draw().self(*this);
    if (rt::Instance* t = target.get()) {
        rt::Draw& d = rt::draw();
        rt::Colour before = d.colour();
        d.setColour(bolt);
        for (int i = 0; i < kBolts; ++i)
            drawLightning(x, y - kBoltRise, t->x, t->y, kBoltStepMin, kBoltStepMax, kBoltOffsetMin,
                          kBoltOffsetMax);
        d.setColour(before);
        effectAt(rt::OneShotKind::Smoke, *t, 0.4, bolt);
    }
    rt::draw().self(*this);
}

// --- switch markers ---

void PortalSwitch::onCreate() {
    frameSpeed = 0.3;
}

void PortalSwitch::onStep() {
    if (portalOn())
        rt::world().activate(portalKind);
    else
        rt::world().deactivate(portalKind);
}

void PortalSwitch::onRoomEnd() {
    // A switched-off portal gets no room end of its own; releasing an open slot twice is harmless.
    for (rt::Instance* i : rt::world().ordered())
        if (!i->removed && i->is(portalKind)) partEnd(*i);
}

// --- entry portal ---

void EntryPortal::onCreate() {
    frameSpeed = 0.1;
    G().portal = "off";
    partStart(*this);
}

void EntryPortal::onStep() {
    partPortalIn(*this);
}

void EntryPortal::onRoomEnd() {
    partEnd(*this);
}

void EntryPortal::arrival(rt::Instance&) {
    if (!portalOn()) return;
    sfx("snd_teleport");
    effectAt(rt::OneShotKind::Ring, *this, 2, colours::red);
    effectAt(rt::OneShotKind::Ellipse, *this, 2, colours::lime);
}

// --- exit portal ---

void ExitPortal::onCreate() {
    frameSpeed = 0.1;
    partStart(*this);
}

void ExitPortal::onStep() {
    partPortalOut(*this);
    scatter();
}

void ExitPortal::onRoomEnd() {
    partEnd(*this);
}

void ExitPortal::scatter() {
    // Rank n takes part only while at least n bodies of the family exist, so none is thrown twice.
    int shapes = rt::count(kind::dynamic_parent);
    for (int n = 1; n <= kScatterShapes && n <= shapes; ++n) {
        rt::Instance* s = rt::world().near(x, y, kind::dynamic_parent, n);
        if (!s || boxGap(*this, *s) >= kScatterReach) continue;
        double dir = n <= kScatterRandomRanks ? randomDirection() : rt::pointDirection(x, y, s->x, s->y);
        impulseFrom(*s, x, y, kScatterImpulse, dir);
    }
    int stoned = rt::count(kind::stoned_group);
    for (int n = 1; n <= kScatterStoned && n <= stoned; ++n) {
        rt::Instance* s = rt::world().near(x, y, kind::stoned_group, n);
        if (!s || boxGap(*this, *s) >= kScatterReach) continue;
        impulseFrom(*s, x, y, kScatterImpulse, rt::pointDirection(x, y, s->x, s->y));
    }
}

// --- warp ball ---

void WarpHalf::onCreate() {
    DynamicParent::onCreate();
    frameSpeed = 0.6;
    alpha = 0.9;
    joined = false;
}

// Both halves answer the same contact; whichever handler runs first joins the pair and the other
// finds it joined, so one contact makes exactly one warp ball, and a half joins only once.
void WarpHalf::gather(rt::Instance& other) {
    auto* mate = dynamic_cast<WarpHalf*>(&other);
    if (!mate || joined || mate->joined) return;
    WarpHalf& first = is(kind::white1) ? *this : *mate;
    WarpHalf& second = is(kind::white1) ? *mate : *this;
    if (&first == &second) return;
    joined = mate->joined = true;
    effectAt(rt::OneShotKind::Ring, first, 2, colours::green);
    effectAt(rt::OneShotKind::Explosion, first, 2, colours::red);
    effectAt(rt::OneShotKind::Smoke, first, 2, colours::green);
    effectAt(rt::OneShotKind::Ellipse, first, 2, colours::red);
    sfx("snd_whole_gather");
    double bx = second.x, by = second.y;
    first.destroy();
    second.destroy();
    rt::create(kind::whitehole, bx, by);
}

void WarpBall::onCreate() {
    frameSpeed = 0.5;
    partStart(*this);
    // A new ball is inert, and so is every other ball in the level from now on.
    G().whole_active = 0;
}

void WarpBall::onStep() {
    if (G().whole_active == 1) partWhiteHole(*this);
}

void WarpBall::onRoomEnd() {
    partEnd(*this);
}

void WarpBall::portal(rt::Instance&) {
    if (!portalTransfer(*this, TransferMarks::AtExitEveryContact)) return;
    G().whole_active = 1;
    sfx("snd_whole_make_active");
}

void WarpBall::wall(rt::Instance&) {
    if (G().whole_active != 1) return;
    // The wall turns passable by its own contact with the ball.
    effectAt(rt::OneShotKind::Ellipse, *this, 1, colours::lime);
    effectAt(rt::OneShotKind::Ring, *this, 1, colours::red);
    sfx("snd_whole_use");
}

// --- registration ---

void registerTeleporter(rt::Registry& r) {
    r.kind<PortalEngine>(kind::portal_engine);
    r.kind<PortalSwitch>(kind::portal1_off, "", kind::portal1);
    r.kind<PortalSwitch>(kind::portal2_off, "", kind::portal2);
    r.kind<EntryPortal>(kind::portal1)
        .touch(kind::bomb, &EntryPortal::arrival)
        .touch(kind::dynamic_parent, &EntryPortal::arrival);
    r.kind<ExitPortal>(kind::portal2);
    // The halves meet by their own touch entries; shapes and walls stop them like any movable body.
    r.kind<WarpHalf>(kind::white1, kind::dynamic_parent).touch(kind::white2, &WarpHalf::gather);
    r.kind<WarpHalf>(kind::white2, kind::dynamic_parent).touch(kind::white1, &WarpHalf::gather);
    r.kind<WarpBall>(kind::whitehole, kind::mobile_parent)
        .collideWith(kind::mobile_parent)
        .touch(kind::portal1, &WarpBall::portal)
        .touch(kind::map, &WarpBall::wall)
        .touch(kind::map_false, &WarpBall::wall)
        .touch(kind::ghostwall1, &WarpBall::wall)
        .touch(kind::ghostwall2, &WarpBall::wall);
}

}  // namespace game
