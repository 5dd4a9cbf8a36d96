#include "mechanisms/walls.hpp"

#include <array>
#include <span>

#include "common/blast.hpp"
#include "common/globals.hpp"
#include "common/kinds.hpp"
#include "common/portal.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"
#include "platform/particles/one_shot.hpp"

namespace game {

namespace {

// The game's colour numbers (blue in the high byte).
constexpr rt::Colour kBlack = rt::Colour::Black;
constexpr rt::Colour kWhite = rt::Colour::White;
constexpr rt::Colour kRed = rt::Colour::fromBgr(255);
constexpr rt::Colour kYellow = rt::Colour::fromBgr(65535);
constexpr rt::Colour kOrange = rt::Colour::fromBgr(4235519);
constexpr rt::Colour kGreen = rt::Colour::fromBgr(32768);
constexpr rt::Colour kDarkGrey = rt::Colour::fromBgr(4210752);

void effect(rt::OneShotKind kind, const rt::Instance& at, double size, rt::Colour c) {
    rt::game().effects().effect(kind, at.x, at.y, size, c, rt::Layer::Above);
}

// Thresholds test strictly below; a kind with no instance is never near (the gap reads +inf).
bool nearer(const rt::Instance& self, rt::KindName kind, double limit) {
    return rt::world().distanceTo(self, kind) < limit;
}

// Within reach of the big bomb while its flag is up.
bool inBigBlast(const rt::Instance& self, double reach) {
    return blastReaches(self, &Globals::bang, kind::bomb_complete, reach);
}

// A debris piece with a behaviour of its own, and how many looks it has.
struct DebrisRow {
    rt::KindName name;
    int looks;
};

// A burnt wall crumbles at the first touch of these, with or without its sound.
struct CrumblePartner {
    rt::KindName kind;
    bool sound;
};
struct BurntRow {
    rt::KindName name;
    std::span<const CrumblePartner> partners;
};

// clang-format off
constexpr bool Y = true, N = false;
constexpr std::array<WallRow, 7> kWalls{{
    // kind, looks, debris, burnt form, cannon divisor; translucent, big bomb, hammer, warp ball
    {kind::map,                  9, kind::map_brick,                kind::map_wasted,                5, Y, Y, Y, Y},
    {kind::map_false,            9, kind::map_brick,                kind::map_wasted,                4, N, Y, N, Y},
    {kind::map_round,            5, kind::map_round_brick,          kind::map_round_wasted,          5, Y, Y, Y, N},
    {kind::map_long,             6, kind::map_long_brick,           kind::map_long_wasted,           4, Y, Y, Y, N},
    {kind::map_big,              5, kind::map_big_brick,            kind::map_big_wasted,            7, Y, Y, Y, N},
    {kind::map_small_triangle,   7, kind::map_small_triangle_brick, kind::map_small_triangle_wasted, 4, Y, Y, Y, N},
    // The slanted wall only breaks: it stands in the big bomb's blast and in fire; the hammer passes.
    {kind::map_skos,             5, kind::map_skos_brick,           {},                          5, Y, N, N, N},
}};

constexpr std::array<DebrisRow, 4> kDebris{{
    {kind::map_brick, 9}, {kind::map_big_brick, 5}, {kind::map_long_brick, 6}, {kind::map_small_triangle_brick, 7},
}};
constexpr std::array<rt::KindName, 2> kInertDebris{kind::map_round_brick, kind::map_skos_brick};
constexpr std::array<rt::KindName, 3> kInertBurnt{kind::map_long_wasted, kind::map_big_wasted,
                                                 kind::map_small_triangle_wasted};

// Specific partners come before the family: a crane arm that is also a movable body crumbles a round
// burnt wall by its own (silent) row, since the first crumble removes the wall.
constexpr std::array<CrumblePartner, 6> kWastedPartners{{
    {kind::brick, true}, {kind::solid_square, true}, {kind::snake_collision, true},
    {kind::dzwig_lapacz, false}, {kind::dzwig_ramie_1, true}, {kind::mobile_parent, true},
}};
constexpr std::array<CrumblePartner, 5> kRoundWastedPartners{{
    {kind::brick, true}, {kind::solid_square, true},
    {kind::dzwig_lapacz, false}, {kind::dzwig_ramie_1, false}, {kind::mobile_parent, true},
}};
const std::array<BurntRow, 2> kBurnt{{
    {kind::map_wasted, kWastedPartners},
    {kind::map_round_wasted, kRoundWastedPartners},
}};

// clang-format on

constexpr double kBigBombReach = 50;
constexpr double kImpactReach = 50;
constexpr double kImpactDivisor = 2;  // an impact explosion throws debris at half the plain bomb's speed
constexpr double kHammerDivisor = 5;
constexpr double kShakeRange = 25;

}  // namespace

const WallRow* findWallRow(std::string_view kind) {
    for (const WallRow& s : kWalls)
        if (kind == s.name) return &s;
    return nullptr;
}

int drawLook(int looks) {
    return rt::rng(rt::RngStream::looks).irandom(0, looks - 1);
}

void setLook(rt::Instance& piece, int look) {
    piece.frame = look;
    piece.frameSpeed = 0;
}

// --- breakable walls ---

void Wall::onCreate() {
    setLook(*this, drawLook(row->looks));
}

void Wall::onStep() {
    // Every step whose condition holds acts, even after an earlier one removed the wall this frame:
    // a wall in an impact explosion and in fire at once leaves both its debris and its burnt form.
    if (row->translucent) alpha = phy().active() ? 1 : 0.6;
    if (row->bigBomb && inBigBlast(*this, kBigBombReach)) {
        effect(rt::OneShotKind::Firework, *this, 2, kBlack);
        destroy();
    }
    if (nearer(*this, kind::bomb_bam, kImpactReach)) breakUp(kind::bomb, kImpactDivisor);
    if (row->burnt && rt::world().overlaps(*this, kind::fire_flame)) {
        rt::Instance& b = rt::create(row->burnt, x, y);
        b.phy().setRotation(-angle);
        destroy();
    }
}

void Wall::onTimer0() {
    phy().setActive(true);
}

void Wall::hammer(rt::Instance&) {
    breakUp(kind::mlotek2, kHammerDivisor);
}

void Wall::warp(rt::Instance&) {
    if (G().whole_active != 1) return;
    effect(rt::OneShotKind::Ring, *this, 1, kGreen);
    // Passable: the warp ball and everything else go through until the timer closes it again.
    phy().setActive(false);
    timer[0] = kWarpOpenSeconds * rt::game().roomSpeed();
}

void Wall::escort(rt::Instance&) {
    breakUp(kind::circle, row->cannonDivisor);
    // One hit ends every escort in the room, those of other shots too.
    rt::with(kind::pocisk, [](rt::Instance& e) {
        partEnd(e);
        e.destroy();
    });
}

void Wall::breakUp(rt::KindName speedSource, double divisor) {
    rt::Instance& piece = rt::create(row->debris, x, y);
    piece.phy().setRotation(-angle);
    setLook(piece, look());
    if (rt::Instance* src = rt::world().nearestByPosition(x, y, speedSource)) {
        rt::Vec2 v = piece.phy().velocity();
        piece.phy().setVelocity({-src->phy().vx() / divisor, v.y});
    }
    effect(rt::OneShotKind::Explosion, *this, 1, kOrange);
    destroy();
}

// --- debris ---

void Debris::onCreate() {
    partStart(*this);
    setLook(*this, drawLook(looks));
}

void Debris::onStep() {
    if (inBigBlast(*this, kBigBombReach)) {
        effect(rt::OneShotKind::Firework, *this, 2, kBlack);
        remove();
    }
}

void Debris::onRoomEnd() {
    partEnd(*this);
}

void Debris::portal(rt::Instance&) {
    portalTransfer(*this);
}

void Debris::bigFire(rt::Instance&) {
    for (rt::Colour c : {kRed, kYellow, kOrange}) {
        effect(rt::OneShotKind::Firework, *this, 1, c);
        effect(rt::OneShotKind::Firework, *this, 1, c);
    }
    // The fire's own hit sound covers the burst.
    if (!rt::audio().isPlaying("snd_fire_hit")) sfx("snd_explosion");
    requestShake(-kShakeRange, kShakeRange);
    remove();
}

void Debris::flameShot(rt::Instance&) {
    effect(rt::OneShotKind::Firework, *this, 1, kOrange);
    effect(rt::OneShotKind::Firework, *this, 1, kOrange);
    sfxOnce("snd_flamed");
    requestShake(-kShakeRange, kShakeRange);
    remove();
}

void Debris::remove() {
    partEnd(*this);
    destroy();
}

// --- burnt walls ---

void BurntWall::onCreate() {
    setLook(*this, 0);
    sfxOnce("snd_flamed");
}

void BurntWall::onStep() {
    if (anyBlastReaches(*this, kShatteringBlasts)) shatter();
}

void BurntWall::shatter() {
    effect(rt::OneShotKind::Firework, *this, 2, kWhite);
    sfx("snd_glass");
    destroy();
}

void BurntWall::crumble(bool sound) {
    effect(rt::OneShotKind::Explosion, *this, 1, kDarkGrey);
    effect(rt::OneShotKind::Firework, *this, 1, kDarkGrey);
    if (sound) sfxOnce("snd_burned_destroy");
    destroy();
}

void BurntWall::crumbleLoud(rt::Instance&) {
    crumble(true);
}
void BurntWall::crumbleQuiet(rt::Instance&) {
    crumble(false);
}

// --- bumper and magic wall ---

void Bumper::onCreate() {
    setLook(*this, drawLook(kBumperLooks));
}

// Started on every frame of contact, but never over itself while it still sounds.
void Bumper::hit(rt::Instance&) {
    sfxOnce("snd_bumper");
}

void MagicWall::onCreate() {
    partStart(*this);
    sparkling = false;
    timer[0] = kMagicWallWait;
}

void MagicWall::onTimer0() {
    sparkling = true;
    timer[1] = kMagicWallSparkle;
}

void MagicWall::onStep() {
    if (sparkling) partWall(*this);
}

void MagicWall::onTimer1() {
    partEnd(*this);
    // The new wall draws its own look; like every same-place replacement here it keeps the rotation.
    rt::world().replace(*this, kind::map, rt::KeepRotation::Yes);
}

// --- registration ---

void registerWalls(rt::Registry& r) {
    r.family<StaticParent>(kind::static_parent).touch(kind::mobile_parent, &StaticParent::collideOnly);

    for (const WallRow& s : kWalls) {
        auto k = r.kind<Wall>(s.name, kind::static_parent, &s);
        k.touch(kind::pocisk, &Wall::escort);
        if (s.hammer) k.touch(kind::mlotek2, &Wall::hammer);
        if (s.warp) k.touch(kind::whitehole, &Wall::warp);
    }

    // Loose pieces fall onto the walls, roll into one another and into whatever the finger moves.
    auto loose = [&]<class T>(rt::KindDecl<T> k) {
        k.collideWith(kind::static_parent).touch(kind::mobile_parent, &T::collideOnly);
        for (const DebrisRow& d : kDebris) k.collideWith(d.name);
        for (rt::KindName n : kInertDebris) k.collideWith(n);
        return k;
    };
    for (const DebrisRow& d : kDebris)
        loose(r.kind<Debris>(d.name, "", d.looks))
            .touch(kind::portal1, &Debris::portal)
            .touch(kind::fire, &Debris::bigFire)
            .touch(kind::flame_thrower, &Debris::flameShot);
    for (rt::KindName n : kInertDebris) loose(r.kind<InertDebris>(n));

    for (const BurntRow& b : kBurnt) {
        auto k = r.kind<BurntWall>(b.name, kind::static_parent);
        for (const CrumblePartner& p : b.partners)
            k.touch(p.kind, p.sound ? &BurntWall::crumbleLoud : &BurntWall::crumbleQuiet);
    }
    for (rt::KindName n : kInertBurnt) r.kind<InertBurnt>(n, kind::static_parent);

    r.kind<Bumper>(kind::map_bumper, kind::static_parent)
        .touch(kind::brick, &Bumper::hit)
        .touch(kind::mobile_parent, &Bumper::hit)
        .touch(kind::dynamic_parent, &Bumper::hit);
    r.kind<MagicWall>(kind::magic_wall);
}

}  // namespace game
