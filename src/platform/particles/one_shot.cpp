#include "platform/particles/one_shot.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace rt {

namespace {

// How one kind looks. Sizes, the birth spread and (where marked) speeds grow with the radius factor.
struct Look {
    const char* picture;
    int count;  // 0: the explosion's 24 x (1 + size)
    int lifeMin, lifeMax;
    double speedMin = 0, speedMax = 0, speedIncr = 0;
    bool speedGrows = false;
    double dirMin = 0, dirMax = 0;
    double sizeMin = 1, sizeMax = 1, sizeIncr = 0;
    double scaleY = 1;
    double angleMin = 0, angleMax = 0, spin = 0;
    bool relative = false;
    double alphaBirth = 1, alphaDeath = 0;
    double gravity = 0;
    Blend blend = Blend::Normal;
    double spread = 0;  // radius of the birth disk
};

// Indexed by OneShotKind.
// clang-format off
const Look kLooks[] = {
    // Explosion: disks thrown out at 1-4 px per frame, slowing and shrinking.
    {.picture = "fx_disk", .count = 0, .lifeMin = 15, .lifeMax = 30,
     .speedMin = 1, .speedMax = 4, .speedIncr = -0.05, .dirMin = 0, .dirMax = 360,
     .sizeMin = 0.4, .sizeMax = 0.7, .sizeIncr = -0.01, .angleMin = 0, .angleMax = 360, .spread = 4},
    // Ring: one ring widening as it fades.
    {.picture = "fx_ring", .count = 1, .lifeMin = 20, .lifeMax = 20,
     .sizeMin = 0.2, .sizeMax = 0.2, .sizeIncr = 0.1},
    // Ellipse: the ring flattened 2:1.
    {.picture = "fx_ring", .count = 1, .lifeMin = 20, .lifeMax = 20,
     .sizeMin = 0.2, .sizeMax = 0.2, .sizeIncr = 0.1, .scaleY = 0.5},
    // Firework: sparks pointing along their flight, falling a little.
    {.picture = "fx_spark", .count = 30, .lifeMin = 20, .lifeMax = 40,
     .speedMin = 2, .speedMax = 5, .speedIncr = -0.05, .speedGrows = true, .dirMin = 0, .dirMax = 360,
     .sizeMin = 0.5, .sizeMax = 0.8, .relative = true, .gravity = 0.08},
    // Smoke: puffs rising slowly, swelling as they thin out.
    {.picture = "fx_puff", .count = 6, .lifeMin = 40, .lifeMax = 60,
     .speedMin = 0.5, .speedMax = 1.2, .speedGrows = true, .dirMin = 80, .dirMax = 100,
     .sizeMin = 0.4, .sizeMax = 0.7, .sizeIncr = 0.01, .angleMin = 0, .angleMax = 360, .spin = 1,
     .alphaBirth = 0.8, .spread = 6},
    // Star: one star spinning as it shrinks away.
    {.picture = "fx_star", .count = 1, .lifeMin = 30, .lifeMax = 30,
     .sizeMin = 1, .sizeMax = 1, .sizeIncr = -1.0 / 30, .spin = 6},
    // Flare: a short additive flash.
    {.picture = "fx_flare", .count = 1, .lifeMin = 10, .lifeMax = 10,
     .sizeMin = 0.6, .sizeMax = 0.6, .sizeIncr = 0.1, .blend = Blend::Additive},
};
// clang-format on
static_assert(std::size(kLooks) == 7, "one look per OneShotKind");

const Look* lookOf(OneShotKind kind) {
    auto i = static_cast<size_t>(kind);
    return i < std::size(kLooks) ? &kLooks[i] : nullptr;
}

double clampSize(double size) {
    return std::isnan(size) ? 1.0 : std::clamp(size, OneShotEffects::kMinSize, OneShotEffects::kMaxSize);
}

}  // namespace

OneShotEffects::OneShotEffects(ParticleWorld& world) : world_(world) {}

std::string_view OneShotEffects::name(OneShotKind kind) {
    switch (kind) {
        case OneShotKind::Explosion:
            return "explosion";
        case OneShotKind::Ring:
            return "ring";
        case OneShotKind::Ellipse:
            return "ellipse";
        case OneShotKind::Firework:
            return "firework";
        case OneShotKind::Smoke:
            return "smoke";
        case OneShotKind::Star:
            return "star";
        case OneShotKind::Flare:
            return "flare";
    }
    return "?";
}

int OneShotEffects::particleCount(OneShotKind kind, double size) {
    const Look* look = lookOf(kind);
    if (!look) return 0;
    return look->count > 0 ? look->count : static_cast<int>(std::lround(24 * (1 + clampSize(size))));
}

SystemH OneShotEffects::system(Layer layer) const {
    SystemH h = layer == Layer::Above ? above_ : below_;
    return world_.exists(h) ? h : SystemH{};
}

void OneShotEffects::effect(OneShotKind kind, double x, double y, double size, Colour colour, Layer layer) {
    const Look* found = lookOf(kind);
    if (!found) return;  // not a kind: nothing to show
    const Look& look = *found;
    if (logging_) log_.push_back({clock_ ? clock_() : world_.updates(), kind, x, y, size, colour, layer});

    // The room's particles went with the last room: start the layer and the type afresh.
    SystemH& sys = layer == Layer::Above ? above_ : below_;
    if (!world_.exists(sys)) {
        sys = world_.createSystem();
        world_.setDepth(sys, layer == Layer::Above ? kAboveDepth : kBelowDepth);
    }
    if (!world_.exists(type_)) type_ = world_.createType();

    double k = 0.5 + clampSize(size) * 0.75;
    double sp = look.speedGrows ? k : 1;
    TypeH t = type_;
    world_.setSprite(t, look.picture, false, false, false);
    world_.setLife(t, look.lifeMin, look.lifeMax);
    world_.setSpeed(t, look.speedMin * sp, look.speedMax * sp, look.speedIncr * sp, 0);
    world_.setDirection(t, look.dirMin, look.dirMax, 0, 0);
    world_.setSize(t, look.sizeMin * k, look.sizeMax * k, look.sizeIncr * k, 0);
    world_.setScale(t, 1, look.scaleY);
    world_.setOrientation(t, look.angleMin, look.angleMax, look.spin, 0, look.relative);
    world_.setColour(t, colour);
    world_.setAlpha(t, look.alphaBirth, look.alphaDeath);
    world_.setBlend(t, look.blend);
    world_.setGravity(t, look.gravity, 270);

    int n = particleCount(kind, size);
    if (look.spread <= 0) {
        world_.create(sys, x, y, t, n);
        return;
    }
    EmitterH e = world_.createEmitter(sys);
    double r = look.spread * k;
    world_.setRegion(e, x - r, x + r, y - r, y + r, RegionShape::Ellipse);
    world_.burst(sys, e, t, n);
    world_.destroyEmitter(e);
}

}  // namespace rt
