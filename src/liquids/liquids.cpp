#include "liquids/liquids.hpp"

#include <array>

#include "common/globals.hpp"
#include "common/kinds.hpp"
#include "common/sound.hpp"
#include "platform/particles/one_shot.hpp"
#include "platform/util/geom.hpp"

namespace game {

namespace {

using rt::Fluid;

// clang-format off
constexpr std::array<EmitterRow, 2> kEmitters{{
    // kind, density, limit, flags, colour, alpha; particle picture, scale, tint, alpha
    {kind::water_maker, 0.6, 800, Fluid::Viscous | Fluid::Tensile, 4235519, 0.8,
     "spr_drop", 0.2, 4235519, 0.8},
    {kind::glut_maker, 10, 1000, Fluid::Powder, 65280, 0.9,
     "spr_steel_ball", 0.1, 16776960, 0.8},
}};
// clang-format on

bool worldHasRoom() {
    const Fluid& f = rt::fluid();
    return f.count() < f.maxCount();
}

// The particle group every emitter gives its particles.
constexpr int kGroup = 1;

}  // namespace

const EmitterRow* findEmitterRow(rt::KindName kind) {
    for (const EmitterRow& r : kEmitters)
        if (r.name.slot == kind.slot) return &r;
    return nullptr;
}

// --- the water switch ---

void WaterSwitch::onCreate() {
    G().touch = 0;
}

// Before every each-frame handler, so every tap reads this frame's state. One frame of a movable
// body on a switch starts the taps for the rest of the level: only a new switch clears it.
void WaterSwitch::onBeginStep() {
    if (rt::world().overlaps(*this, kind::mobile_parent)) G().touch = 1;
}

// --- the emitters ---

void Emitter::onCreate() {
    rt::fluid().setDensity(row->density);
    rt::fluid().setMaxCount(row->limit);
}

void Emitter::dimAtLevelEnd() {
    if (rt::exists(kind::point_counter)) alpha = kDimmed;
}

// One emitter of a kind draws its sort of particles: the first one, so they are drawn once.
bool Emitter::particlesShown() const {
    return rt::first(kind->id) == this;
}

void Emitter::onDrawEnd() {
    if (particlesShown()) {
        rt::SpriteId pic = rt::game().sprites().find(row->particleSprite);
        rt::fluid().draw(rt::draw(), row->flags, pic, row->drawScale, rt::Colour::fromBgr(row->tintBgr),
                         row->drawAlpha);
    }
    rt::draw().self(*this);
}

void WaterMaker::onStep() {
    dimAtLevelEnd();
    if (G().touch != 1 || !worldHasRoom()) return;
    double vx = rt::rng().choose({-20.0, -10.0, 0.0, 10.0, 20.0});
    rt::fluid().create(row->flags, {x, y + kPourBelow}, {vx, kPourSpeed}, rt::Colour::fromBgr(row->colourBgr),
                       row->alpha, kGroup);
    sfxOnce("snd_water");
}

void GlutMaker::onCreate() {
    Emitter::onCreate();
    burst = false;
    xscale = yscale = 0.1;
    frameSpeed = rt::rng(rt::RngStream::looks).randomRange(0.1, 0.2);
    angle = rt::rng(rt::RngStream::looks).random(360);
}

void GlutMaker::onStep() {
    dimAtLevelEnd();
    if (burst || !(rt::world().distanceTo(*this, kind::mobile_parent) < kBalloonReach)) return;
    sfxOnce("snd_steel_ball2");
    if (!worldHasRoom()) return;
    rt::game().effects().effect(rt::OneShotKind::Smoke, x, y, 2, rt::Colour::Black, rt::Layer::Above);
    rt::Vec2 v{rt::lengthdirX(kBurstSpeed, angle), rt::lengthdirY(kBurstSpeed, angle)};
    for (int k = 0; k < kBalloonBalls; ++k)
        rt::fluid().create(row->flags, {x, y}, v, rt::Colour::fromBgr(row->colourBgr), row->alpha, kGroup);
    sprite = rt::game().sprites().find("spr_ballon_blow");
    burst = true;
}

// --- registration ---

void registerEmitters(rt::Registry& r) {
    r.kind<WaterSwitch>(kind::water_switch);
    const EmitterRow* tap = findEmitterRow(kind::water_maker);
    const EmitterRow* balloon = findEmitterRow(kind::glut_maker);
    // The tap stands in the way of what moves, the laser beam and the freezing balls, and does
    // nothing to them.
    r.kind<WaterMaker>(kind::water_maker, "", tap)
        .collideWith(kind::mobile_parent)
        .collideWith(kind::laser_beam)
        .collideWith(kind::blue_flame);
    r.kind<GlutMaker>(kind::glut_maker, "", balloon).field("burst", &GlutMaker::burst);
}

}  // namespace game
