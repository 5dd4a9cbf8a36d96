/*
 * Keeps particle types, systems and emitters in handle pools, moves the live particles each frame
 * and turns them into draw calls. Births from burst(), create() and the emitters' streams all end
 * in emit(), which gives each newborn a shared, unchanging snapshot of its type's settings, so
 * later edits to the type, or its destruction, leave living particles as they were. update() runs
 * the streams, then moves, ages and drops particles; draw() only reads them. live_ counts
 * particles across all systems and limits births, so code that adds or drops particles must adjust
 * it. Setters given a stale handle do nothing.
 */
#include "platform/particles/particles.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>

#include "platform/util/geom.hpp"

namespace rt {

namespace {

// Rounds before limiting, so 254.6 becomes 255 and -3 becomes 0 instead of wrapping in the cast.
uint8_t channel(double v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// Linear per channel: t = 0 gives a, t = 1 gives b, and a channel going from 200 to 100 is 175 at
// t = 0.25.
Colour mix(Colour a, Colour b, double t) {
    return {channel(a.r + (b.r - a.r) * t), channel(a.g + (b.g - a.g) * t), channel(a.b + (b.b - a.b) * t)};
}

// Hue, saturation and value on 0..255 scales, as the game gives them.
Colour fromHsv(double h, double s, double v) {
    // Hue becomes a position on six colour sectors. With s and v at 255, hue 85 lands at 2, pure
    // green (0, 255, 0).
    h = std::clamp(h, 0.0, 255.0) / 255.0 * 6.0;
    s = std::clamp(s, 0.0, 255.0) / 255.0;
    v = std::clamp(v, 0.0, 255.0);
    // Hue 255 scales to exactly 6, one past the last sector. Held in sector 5 with f = 1 it gives
    // (v, p, p), the same red as hue 0.
    int sector = std::min(5, static_cast<int>(h));
    double f = h - sector;
    double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return {channel(v), channel(t), channel(p)};
        case 1:
            return {channel(q), channel(v), channel(p)};
        case 2:
            return {channel(p), channel(v), channel(t)};
        case 3:
            return {channel(p), channel(q), channel(v)};
        case 4:
            return {channel(t), channel(p), channel(v)};
        default:
            return {channel(v), channel(p), channel(q)};
    }
}

// t is the share of life spent, 0 to 1. In Three mode each half of life covers one blend, so t =
// 0.75 is midway between the second and third colours. Hsv ignores t, because that colour was
// picked at birth.
Colour colourAt(const Particle& p, double t) {
    const ParticleTypeSettings& s = *p.type;
    switch (s.colourMode) {
        case ColourMode::One:
            return s.colours[0];
        case ColourMode::Two:
            return mix(s.colours[0], s.colours[1], t);
        case ColourMode::Three:
            return t < 0.5 ? mix(s.colours[0], s.colours[1], t * 2)
                           : mix(s.colours[1], s.colours[2], t * 2 - 1);
        case ColourMode::Hsv:
            return p.hsvColour;
    }
    return s.colours[0];
}

// Turns (dx, dy) counterclockwise on a screen whose y grows downward.
Vec2 turn(double dx, double dy, double c, double s) {
    // c and s are the angle's cosine and sine. At 90 degrees (c = 0, s = 1) the point (1, 0)
    // becomes (0, -1), which is up on the screen.
    return {dx * c + dy * s, -dx * s + dy * c};
}

// Appends plain triangles, three vertices each, so shapes of different kinds can share one batch.
// Any shape other than Square comes out as a disk; unequal xs and ys make it an ellipse, stretched
// before it is turned.
void appendShape(std::vector<Vertex>& out, ParticleShape shape, double x, double y, double xs, double ys,
                 double angleDeg, Colour c, double alpha) {
    double cs = std::cos(degToRad(angleDeg)), sn = std::sin(degToRad(angleDeg));
    double hx = ParticleWorld::kShapeSize / 2 * xs, hy = ParticleWorld::kShapeSize / 2 * ys;
    auto vert = [&](double dx, double dy) { return Vertex{Vec2{x, y} + turn(dx, dy, cs, sn), c, alpha, {}}; };
    if (shape == ParticleShape::Square) {
        Vertex a = vert(-hx, -hy), b = vert(hx, -hy), d = vert(hx, hy), e = vert(-hx, hy);
        // Two triangles sharing the diagonal from a to d.
        out.insert(out.end(), {a, b, d, a, d, e});
        return;
    }
    // The unit circle once, so a disk costs no sines.
    constexpr int kSegments = 16;
    static const auto kRim = [] {
        std::array<Vec2, kSegments + 1> rim;
        // The end is inclusive: the last entry repeats the first angle, so the fan closes without
        // wrapping the index.
        for (int i = 0; i <= kSegments; ++i)
            rim[i] = {std::cos(2 * kPi * i / kSegments), std::sin(2 * kPi * i / kSegments)};
        return rim;
    }();
    Vertex centre = vert(0, 0);
    Vertex prev = vert(hx, 0);
    // A fan of 16 triangles around the centre, 48 vertices in all; prev starts at the rim point
    // for angle 0.
    for (int i = 1; i <= kSegments; ++i) {
        Vertex next = vert(hx * kRim[i].x, hy * kRim[i].y);
        out.insert(out.end(), {centre, prev, next});
        prev = next;
    }
}

}  // namespace

// --- particles

double Particle::wiggle() const {
    // A sine between -1 and 1 that callers scale by a setting's wiggle amount. With period 8 and
    // phase 0 it peaks at age 2. The period must not be zero; emit() draws it from 4 to 10.
    return std::sin(2 * kPi * age / wigglePeriod + wigglePhase);
}

double Particle::lifeFraction() const {
    // The cast avoids integer division: age 15 of 30 gives 0.5. A life of 0 counts as fully spent,
    // which also avoids dividing by zero.
    return life > 0 ? std::min(1.0, static_cast<double>(age) / life) : 1.0;
}

Colour Particle::colour() const {
    return colourAt(*this, lifeFraction());
}

Colour Particle::birthColour() const {
    return colourAt(*this, 0);
}

// alphaCount says how many entries of alphas take part: one is constant, two fade over the whole
// life, three fade through the middle value at half life.
double Particle::alpha() const {
    const ParticleTypeSettings& s = *type;
    double t = lifeFraction();
    if (s.alphaCount == 2) return s.alphas[0] + (s.alphas[1] - s.alphas[0]) * t;
    if (s.alphaCount == 3)
        return t < 0.5 ? s.alphas[0] + (s.alphas[1] - s.alphas[0]) * t * 2
                       : s.alphas[1] + (s.alphas[2] - s.alphas[1]) * (t * 2 - 1);
    return s.alphas[0];
}

// The wiggle is added on reading and never stored in size, so it swings around the base value
// instead of piling up. The speed, direction and angle below work the same way.
double Particle::drawnSize() const {
    return size + type->size.wiggle * wiggle();
}

double Particle::drawnSpeed() const {
    return speed + type->speed.wiggle * wiggle();
}

double Particle::drawnDirection() const {
    return direction + type->direction.wiggle * wiggle();
}

double Particle::drawnAngle() const {
    // A relative orientation adds the wiggled direction, so the picture turns with the flight.
    return angle + type->orientation.wiggle * wiggle() + (type->orientationRelative ? drawnDirection() : 0);
}

// --- the world

ParticleWorld::ParticleWorld(Rng& rng) : rng_(rng) {}

// Handles to everything held here become stale. The update count, the creation order and the note
// that the cap was logged carry on.
void ParticleWorld::clear() {
    systems_.clear();
    types_.clear();
    emitters_.clear();
    live_ = 0;
}

void ParticleWorld::update() {
    ++updates_;
    // Streams come first, so their newborns already move and age once in this same update. emit()
    // only appends to a system's particles and leaves the pools alone, so it can run during this
    // walk.
    emitters_.each([&](EmitterH, EmitterState& e) {
        if (e.streamCount <= 0) return;
        System* sys = systems_.get(e.system);
        Type* type = types_.get(e.streamType);
        if (sys && type) emit(*sys, e.region, *type, e.streamCount);
    });

    // Systems to destroy are gathered here and removed after the walk, so the pool does not change
    // while it is being visited.
    std::vector<SystemH> emptied;
    systems_.each([&](SystemH h, System& sys) {
        std::vector<Particle>& v = sys.particles;
        // Compacts in place and keeps birth order, which is also the drawing order: if B expires
        // in A, B, C, then C moves to index 1, kept ends at 2 and the tail is erased.
        size_t kept = 0;
        for (size_t i = 0; i < v.size(); ++i) {
            Particle& p = v[i];
            // Tested before moving, so a life of 30 gives 30 moves and the particle goes on the
            // 31st update. In between it can be drawn at age 30, with its end colour and alpha.
            if (p.age >= p.life) {
                --live_;
                continue;
            }
            const ParticleTypeSettings& s = *p.type;
            double w = p.wiggle();
            // The wiggle affects this step only; the increments below change the base values, so
            // the first move still uses the birth speed and direction.
            double sp = p.speed + s.speed.wiggle * w, dir = p.direction + s.direction.wiggle * w;
            p.pos.x += lengthdirX(sp, dir);
            p.pos.y += lengthdirY(sp, dir);
            p.speed += s.speed.incr;
            p.direction += s.direction.incr;
            p.size += s.size.incr;
            p.angle += s.orientation.incr;
            // Gravity is added as a vector, then turned back into speed and direction: speed 3 to
            // the right with gravity 4 downward gives speed 5. The result is never negative, so a
            // reversal ends up in the direction.
            if (s.gravity != 0) {
                double vx = lengthdirX(p.speed, p.direction) + lengthdirX(s.gravity, s.gravityDirection);
                double vy = lengthdirY(p.speed, p.direction) + lengthdirY(s.gravity, s.gravityDirection);
                p.speed = std::hypot(vx, vy);
                // With no speed left there is no direction to compute, so the last one is kept.
                if (p.speed > 0) p.direction = pointDirection(0, 0, vx, vy);
            }
            ++p.age;
            // The check avoids move-assigning a particle to itself while nothing has been dropped
            // yet.
            if (kept != i) v[kept] = std::move(p);
            ++kept;
        }
        v.erase(v.begin() + static_cast<std::ptrdiff_t>(kept), v.end());
        // This also takes a flagged system that never held a particle. A stream that gave birth
        // earlier in this update keeps its system alive.
        if (sys.destroyWhenEmpty && v.empty()) emptied.push_back(h);
    });
    for (SystemH h : emptied) destroySystemAt(h);
}

// --- systems

SystemH ParticleWorld::createSystem() {
    System sys;
    // The order comes from orderSource_ when one is set; otherwise a counter rises with each
    // system.
    sys.order = orderSource_ ? orderSource_() : nextOrder_++;
    return systems_.add(std::move(sys));
}

void ParticleWorld::destroySystem(SystemH s) {
    if (exists(s)) destroySystemAt(s);
}

// The handle must be live, since the lookup is used unchecked: destroySystem() tests it first, and
// update() passes handles it has just visited.
void ParticleWorld::destroySystemAt(SystemH s) {
    System* sys = systems_.get(s);
    live_ -= static_cast<int>(sys->particles.size());
    // The system's emitters go with it. They are listed first, so that none is removed while the
    // pool is being walked.
    std::vector<EmitterH> owned;
    emitters_.each([&](EmitterH h, const EmitterState& e) {
        if (e.system == s) owned.push_back(h);
    });
    for (EmitterH h : owned) emitters_.remove(h);
    systems_.remove(s);
}

// Only sets a flag; the removal happens in update().
void ParticleWorld::destroyWhenEmpty(SystemH s) {
    if (System* sys = systems_.get(s)) sys->destroyWhenEmpty = true;
}

void ParticleWorld::setDepth(SystemH s, int depth) {
    if (System* sys = systems_.get(s)) sys->depth = depth;
}

// Drops the particles only. The system, its depth and its emitters stay, so running streams go on
// filling it.
void ParticleWorld::clear(SystemH s) {
    if (System* sys = systems_.get(s)) {
        live_ -= static_cast<int>(sys->particles.size());
        sys->particles.clear();
    }
}

// A stale handle gives 0, which can also be a real depth; use exists() to tell them apart.
int ParticleWorld::depth(SystemH s) const {
    const System* sys = systems_.get(s);
    return sys ? sys->depth : 0;
}

size_t ParticleWorld::particleCount(SystemH s) const {
    const System* sys = systems_.get(s);
    return sys ? sys->particles.size() : 0;
}

// The span looks straight into the system's storage, so births, update(), clear() or destroying
// the system can invalidate it.
std::span<const Particle> ParticleWorld::particles(SystemH s) const {
    const System* sys = systems_.get(s);
    return sys ? std::span<const Particle>(sys->particles) : std::span<const Particle>();
}

std::vector<SystemEntry> ParticleWorld::systems() const {
    std::vector<SystemEntry> out;
    out.reserve(systems_.size());
    systems_.each([&](SystemH h, const System& sys) { out.push_back({h, sys.depth, sys.order}); });
    // The pool reuses freed slots, so slot order is not creation order and has to be sorted. Depth
    // is passed along but plays no part here.
    std::sort(out.begin(), out.end(),
              [](const SystemEntry& a, const SystemEntry& b) { return a.order < b.order; });
    return out;
}

// Draws in birth order. Neighbouring shapes with the same blend share one triangles() call; a
// sprite or a change of blend ends the batch. batch_ is a member so that its memory is reused
// between calls.
void ParticleWorld::draw(SystemH s, ParticleDrawSink& sink) const {
    const System* sys = systems_.get(s);
    if (!sys) return;
    batch_.clear();
    Blend batchBlend = Blend::Normal;
    auto flush = [&] {
        // The batch is cleared right after this call, so a sink that needs the vertices later must
        // copy them.
        if (!batch_.empty()) sink.triangles(batch_, batchBlend);
        batch_.clear();
    };
    for (const Particle& p : sys->particles) {
        const ParticleTypeSettings& st = *p.type;
        // One sine serves the whole particle. The sums below repeat those in drawnSize() and
        // drawnAngle(), so a change to either must be made in both.
        double w = p.wiggle();
        double size = p.size + st.size.wiggle * w;
        // Size can shrink below zero, which would draw a mirrored picture. The particle is only
        // skipped here; it lives on and still counts towards the cap.
        if (size <= 0) continue;
        double alpha = p.alpha();
        if (alpha <= 0) continue;
        double angle = p.angle + st.orientation.wiggle * w;
        if (st.orientationRelative) angle += p.direction + st.direction.wiggle * w;
        Colour c = p.colour();
        double xs = size * st.scaleX, ys = size * st.scaleY;
        if (st.shape != ParticleShape::Sprite) {
            // Waiting triangles must go out under the old blend before batchBlend changes.
            if (batchBlend != st.blend) flush();
            batchBlend = st.blend;
            appendShape(batch_, st.shape, p.pos.x, p.pos.y, xs, ys, angle, c, alpha);
            continue;
        }
        if (st.picture.id == kNoSprite && st.picture.name.empty()) continue;
        double frame = p.startFrame;
        if (st.animated) {
            // n stays 0 for a picture known only by name, so stretching and wrapping need a sprite
            // id and a frame counter.
            int n = frameCount_ && st.picture.id != kNoSprite ? frameCount_(st.picture.id) : 0;
            if (st.stretch && n > 0)
                frame += std::min(static_cast<double>(n - 1), std::floor(p.lifeFraction() * n));
            else
                frame += p.age;
            // Wraps past the last frame: start frame 5 at age 6 is 11, which becomes 3 of 8.
            if (n > 0) frame = std::fmod(frame, n);
        }
        // Shapes born before this sprite must reach the sink first, or they would cover it.
        flush();
        sink.sprite(st.picture, frame, p.pos.x, p.pos.y, xs, ys, angle, c, alpha, st.blend);
    }
    flush();
}

// --- types

TypeH ParticleWorld::createType() {
    return types_.add(Type{});
}

void ParticleWorld::destroyType(TypeH t) {
    types_.remove(t);
}

const ParticleTypeSettings* ParticleWorld::settings(TypeH t) const {
    const Type* type = types_.get(t);
    return type ? &type->s : nullptr;
}

// Setters must go through here. One that wrote to the settings directly would leave emit() using
// the old snapshot. Several edits in a row cost one new copy, made at the next birth.
ParticleWorld::Type* ParticleWorld::editType(TypeH t) {
    Type* type = types_.get(t);
    if (type) type->snapshot.reset();  // births from now on copy the changed settings
    return type;
}

void ParticleWorld::setSprite(TypeH t, SpriteId id, bool animated, bool stretch, bool randomFrame) {
    if (Type* type = editType(t)) {
        type->s.shape = ParticleShape::Sprite;
        type->s.picture = {id, {}};
        type->s.animated = animated;
        type->s.stretch = stretch;
        type->s.randomFrame = randomFrame;
    }
}

void ParticleWorld::setSprite(TypeH t, std::string name, bool animated, bool stretch, bool randomFrame) {
    if (Type* type = editType(t)) {
        type->s.shape = ParticleShape::Sprite;
        // Without an id no frame count can be looked up, so randomFrame has no effect and stretch
        // falls back to one frame per update.
        type->s.picture = {kNoSprite, std::move(name)};
        type->s.animated = animated;
        type->s.stretch = stretch;
        type->s.randomFrame = randomFrame;
    }
}

void ParticleWorld::setShape(TypeH t, ParticleShape shape) {
    // The picture is left in place, so switching back to Sprite shows it again.
    if (Type* type = editType(t)) type->s.shape = shape;
}

void ParticleWorld::setSize(TypeH t, double min, double max, double incr, double wiggle) {
    // Each newborn draws its size between min and max; incr is added every update, and wiggle is
    // the height of the swing.
    if (Type* type = editType(t)) type->s.size = {min, max, incr, wiggle};
}

void ParticleWorld::setScale(TypeH t, double xs, double ys) {
    if (Type* type = editType(t)) {
        type->s.scaleX = xs;
        type->s.scaleY = ys;
    }
}

void ParticleWorld::setOrientation(TypeH t, double min, double max, double incr, double wiggle,
                                   bool relative) {
    if (Type* type = editType(t)) {
        type->s.orientation = {min, max, incr, wiggle};
        type->s.orientationRelative = relative;
    }
}

void ParticleWorld::setColour(TypeH t, Colour c) {
    if (Type* type = editType(t)) {
        type->s.colourMode = ColourMode::One;
        type->s.colours[0] = type->s.colours[1] = type->s.colours[2] = c;
    }
}

void ParticleWorld::setColour(TypeH t, Colour birth, Colour death) {
    if (Type* type = editType(t)) {
        type->s.colourMode = ColourMode::Two;
        type->s.colours[0] = birth;
        type->s.colours[1] = type->s.colours[2] = death;
    }
}

void ParticleWorld::setColour(TypeH t, Colour birth, Colour half, Colour death) {
    if (Type* type = editType(t)) {
        type->s.colourMode = ColourMode::Three;
        type->s.colours[0] = birth;
        type->s.colours[1] = half;
        type->s.colours[2] = death;
    }
}

void ParticleWorld::setColourHsv(TypeH t, double hMin, double hMax, double sMin, double sMax, double vMin,
                                 double vMax) {
    // The ranges are on 0..255 scales. Each particle picks one colour from them at birth and keeps
    // it for life.
    if (Type* type = editType(t)) {
        ParticleTypeSettings& s = type->s;
        s.colourMode = ColourMode::Hsv;
        s.hueMin = hMin, s.hueMax = hMax, s.satMin = sMin, s.satMax = sMax, s.valMin = vMin, s.valMax = vMax;
    }
}

void ParticleWorld::setAlpha(TypeH t, double a) {
    if (Type* type = editType(t)) {
        type->s.alphaCount = 1;
        type->s.alphas[0] = type->s.alphas[1] = type->s.alphas[2] = a;
    }
}

void ParticleWorld::setAlpha(TypeH t, double birth, double death) {
    if (Type* type = editType(t)) {
        type->s.alphaCount = 2;
        type->s.alphas[0] = birth;
        type->s.alphas[1] = type->s.alphas[2] = death;
    }
}

void ParticleWorld::setAlpha(TypeH t, double birth, double half, double death) {
    if (Type* type = editType(t)) {
        type->s.alphaCount = 3;
        type->s.alphas[0] = birth;
        type->s.alphas[1] = half;
        type->s.alphas[2] = death;
    }
}

void ParticleWorld::setBlend(TypeH t, Blend b) {
    if (Type* type = editType(t)) type->s.blend = b;
}

void ParticleWorld::setLife(TypeH t, int min, int max) {
    // Life is counted in updates; emit() raises a negative result to 0.
    if (Type* type = editType(t)) {
        type->s.lifeMin = min;
        type->s.lifeMax = max;
    }
}

void ParticleWorld::setSpeed(TypeH t, double min, double max, double incr, double wiggle) {
    if (Type* type = editType(t)) type->s.speed = {min, max, incr, wiggle};
}

void ParticleWorld::setDirection(TypeH t, double min, double max, double incr, double wiggle) {
    if (Type* type = editType(t)) type->s.direction = {min, max, incr, wiggle};
}

void ParticleWorld::setGravity(TypeH t, double amount, double directionDeg) {
    if (Type* type = editType(t)) {
        type->s.gravity = amount;
        type->s.gravityDirection = directionDeg;
    }
}

// --- emitters

EmitterH ParticleWorld::createEmitter(SystemH s) {
    // An emitter belongs to one system for good, so a stale system yields the empty handle.
    if (!exists(s)) return {};
    EmitterState e;
    e.system = s;
    return emitters_.add(e);
}

void ParticleWorld::destroyEmitter(EmitterH e) {
    emitters_.remove(e);
}

const EmitterState* ParticleWorld::emitter(EmitterH e) const {
    return emitters_.get(e);
}

void ParticleWorld::setRegion(EmitterH e, double xMin, double xMax, double yMin, double yMax,
                              RegionShape shape) {
    // Streams read the region anew at each update, so changing it moves a running stream.
    if (EmitterState* em = emitters_.get(e)) em->region = {xMin, xMax, yMin, yMax, shape};
}

void ParticleWorld::burst(SystemH s, EmitterH e, TypeH t, double n) {
    System* sys = systems_.get(s);
    EmitterState* em = emitters_.get(e);
    Type* type = types_.get(t);
    // The emitter must belong to the system named; a mismatch makes nothing.
    if (!sys || !em || !type || em->system != s) return;
    emit(*sys, em->region, *type, n);
}

void ParticleWorld::stream(SystemH s, EmitterH e, TypeH t, double n) {
    EmitterState* em = emitters_.get(e);
    if (!em || em->system != s || !exists(s)) return;
    // Written this way so that NaN stops the stream too. It comes before the type check, so a
    // stream can be stopped even after its type was destroyed.
    if (!(n > 0)) {
        em->streamType = {};
        em->streamCount = 0;
        return;
    }
    // A stale type leaves the stream that is already running unchanged.
    if (!exists(t)) return;
    em->streamType = t;
    em->streamCount = n;
}

void ParticleWorld::create(SystemH s, double x, double y, TypeH t, double n) {
    System* sys = systems_.get(s);
    Type* type = types_.get(t);
    if (!sys || !type) return;
    // A region of no size puts every particle exactly at (x, y).
    emit(*sys, Region{x, x, y, y, RegionShape::Rectangle}, *type, n);
}

// --- births

Vec2 ParticleWorld::samplePoint(const Region& r) {
    double w = r.xMax - r.xMin, h = r.yMax - r.yMin;
    // A single point uses no random numbers.
    if (w == 0 && h == 0) return {r.xMin, r.yMin};
    switch (r.shape) {
        case RegionShape::Rectangle: {
            // A zero-width side keeps its coordinate and draws nothing for it.
            double x = w == 0 ? r.xMin : r.xMin + rng_.unit() * w;
            double y = h == 0 ? r.yMin : r.yMin + rng_.unit() * h;
            return {x, y};
        }
        case RegionShape::Ellipse: {
            // Uniform over the area: radius sqrt(u), so no point is rejected and redrawn.
            double rad = std::sqrt(rng_.unit()), th = 2 * kPi * rng_.unit();
            double x = w == 0 ? r.xMin : (r.xMin + r.xMax) / 2 + w / 2 * rad * std::cos(th);
            double y = h == 0 ? r.yMin : (r.yMin + r.yMax) / 2 + h / 2 * rad * std::sin(th);
            return {x, y};
        }
        case RegionShape::Diamond: {
            // The unit square maps linearly onto the diamond, so uniform stays uniform.
            double a = rng_.unit(), b = rng_.unit();
            // The corners show the mapping: a = 1, b = 0 is the right tip, and a = b = 1 is the
            // tip at yMax.
            double x = w == 0 ? r.xMin : (r.xMin + r.xMax) / 2 + w / 2 * (a - b);
            double y = h == 0 ? r.yMin : (r.yMin + r.yMax) / 2 + h / 2 * (a + b - 1);
            return {x, y};
        }
    }
    return {r.xMin, r.yMin};
}

void ParticleWorld::emit(System& sys, const Region& region, Type& type, double n) {
    if (!(n > 0)) return;  // also NaN
    int count;
    // Checked before the cast, since a huge n would not fit an int. One more than the cap is
    // enough to trigger the limit below.
    if (n > kMaxLive) {
        count = kMaxLive + 1;
    } else {
        double whole = std::floor(n);
        count = static_cast<int>(whole);
        // The fraction is a chance of one more: 2.3 gives 2 particles, and 3 in about 30% of
        // calls, so slow streams keep their average rate.
        if (n > whole && rng_.unit() < n - whole) ++count;
    }
    // Births are cut to the room left: with 10 places free, a burst of 30 makes 10. The message
    // appears once per world.
    if (count > kMaxLive - live_) {
        count = kMaxLive - live_;
        if (!capLogged_) {
            capLogged_ = true;
            std::string line = "particles: " + std::to_string(kMaxLive) +
                               " live particles reached; further births are dropped";
            if (log_)
                log_(line);
            else
                std::cerr << line << '\n';
        }
    }
    if (count <= 0) return;
    // Made only when something is really born, then shared by later births until a setter resets
    // it.
    if (!type.snapshot) type.snapshot = std::make_shared<const ParticleTypeSettings>(type.s);
    const ParticleTypeSettings& s = *type.snapshot;
    // Equal limits use no random number, so fixed settings do not advance the generator.
    auto range = [&](double a, double b) { return a == b ? a : rng_.randomRange(a, b); };
    int frames = 0;
    if (s.shape == ParticleShape::Sprite && s.randomFrame && frameCount_ && s.picture.id != kNoSprite)
        frames = frameCount_(s.picture.id);

    sys.particles.reserve(sys.particles.size() + static_cast<size_t>(count));
    // The properties draw from one generator in turn, so reordering these lines changes the values
    // that particles get from the same generator state.
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.type = type.snapshot;
        p.pos = p.birthPos = samplePoint(region);
        p.speed = p.birthSpeed = range(s.speed.min, s.speed.max);
        p.direction = p.birthDirection = range(s.direction.min, s.direction.max);
        p.size = p.birthSize = range(s.size.min, s.size.max);
        p.angle = p.birthAngle = range(s.orientation.min, s.orientation.max);
        p.life = std::max(0, s.lifeMin == s.lifeMax ? s.lifeMin : rng_.irandom(s.lifeMin, s.lifeMax));
        if (s.colourMode == ColourMode::Hsv)
            p.hsvColour =
                fromHsv(range(s.hueMin, s.hueMax), range(s.satMin, s.satMax), range(s.valMin, s.valMax));
        if (frames > 1) p.startFrame = rng_.irandom(0, frames - 1);
        p.wigglePeriod = rng_.randomRange(4, 10);
        p.wigglePhase = rng_.random(2 * kPi);
        sys.particles.push_back(std::move(p));
    }
    // The loop skips no birth, so count is exactly what was added.
    live_ += count;
}

}  // namespace rt
