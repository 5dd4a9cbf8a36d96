#include "platform/fluid/fluid.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/physics/physics.hpp"

namespace rt {

namespace {

// The solver's tuning, in px and steps. Neighbours interact within kReach (four radii); liquid
// relaxes towards kRestDensity, the sum of (1 - q)^2 that a packing of particles a diameter apart gives.
constexpr double kReach = 4 * Fluid::kRadius;
constexpr double kDiameter = 2 * Fluid::kRadius;
constexpr double kRestDensity = 1.6;
constexpr double kStiffness = 0.08;
constexpr double kNearStiffness = 0.3;
constexpr double kCohesionFloor = -0.04;  // how hard a sticky liquid may pull itself together
constexpr double kViscousLinear = 0.15;   // viscous pairs: linear and quadratic damping of approach
constexpr double kViscousQuadratic = 0.02;
constexpr double kWaterQuadratic = 0.01;  // plain water: only fast approaches are damped
constexpr double kGrainFriction = 0.5;    // powder on powder
constexpr int kGrainPasses = 2;
// Grains pushed far apart in one step (a burst born at one point) keep only a little of that push
// as speed, so a spray spreads instead of flying through the room; small pushes, as in a resting
// heap, count in full.
constexpr double kGrainPushKeptPx = 0.5;
constexpr double kGrainPushBounce = 0.2;
constexpr double kLiquidWallFriction = 0.1;
constexpr double kGrainWallFriction = 0.5;
constexpr double kMaxStepPx = 8;      // no particle moves further in one step, so none jumps a wall
constexpr double kWakeAbovePx = 0.1;  // a body is woken only by more than a resting drop's weight

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
Vec2 clampLength(Vec2 v, double most) {
    double l2 = v.x * v.x + v.y * v.y;
    return l2 > most * most ? v * (most / std::sqrt(l2)) : v;
}

// Grid cells by hash: a table a power of two in size, at least twice the particles. A cell is as
// wide as the neighbour search reaches.
constexpr double kSearch = kReach * 1.2;
int64_t cellCoord(double px) {
    double c = std::floor(px / kSearch);
    return static_cast<int64_t>(std::clamp(c, -1e12, 1e12));
}
uint32_t hashCell(int64_t cx, int64_t cy, uint32_t mask) {
    uint64_t h = static_cast<uint64_t>(cx) * 73856093u ^ static_cast<uint64_t>(cy) * 19349663u;
    return static_cast<uint32_t>(h ^ (h >> 29)) & mask;
}

// Two particles at one place (a burst is born so) part in a direction their indices give.
Vec2 partingDirection(int i, int j) {
    double a = static_cast<double>((i * 7919 + j * 104729) % 360) * 3.14159265358979 / 180;
    return {std::cos(a), std::sin(a)};
}

class FixtureQuery final : public b2QueryCallback {
public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        if (!f->IsSensor()) found.push_back(f);
        return true;
    }
};

// How deep a circle at `at` (metres) sits in one child of a fixture: the push out of it, the normal
// from the fixture to the circle and the contact point. False when apart.
bool contact(const b2Fixture* f, int child, const b2CircleShape& circle, const b2Transform& at,
             b2Vec2& normal, float& depth, b2Vec2& point) {
    const b2Transform& xf = f->GetBody()->GetTransform();
    const b2Shape* s = f->GetShape();
    b2Manifold m;
    switch (s->GetType()) {
        case b2Shape::e_circle:
            b2CollideCircles(&m, static_cast<const b2CircleShape*>(s), xf, &circle, at);
            break;
        case b2Shape::e_polygon:
            b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(s), xf, &circle, at);
            break;
        case b2Shape::e_edge:
            b2CollideEdgeAndCircle(&m, static_cast<const b2EdgeShape*>(s), xf, &circle, at);
            break;
        case b2Shape::e_chain: {
            b2EdgeShape edge;
            static_cast<const b2ChainShape*>(s)->GetChildEdge(&edge, child);
            b2CollideEdgeAndCircle(&m, &edge, xf, &circle, at);
            break;
        }
        default:
            return false;
    }
    if (m.pointCount == 0) return false;
    b2WorldManifold wm;
    wm.Initialize(&m, xf, s->m_radius, at, circle.m_radius);
    if (!(wm.separations[0] < 0)) return false;
    normal = wm.normal;
    depth = -wm.separations[0];
    point = wm.points[0];
    return std::isfinite(normal.x) && std::isfinite(normal.y) && std::isfinite(depth);
}

}  // namespace

void Fluid::setDensity(double d) {
    if (std::isfinite(d) && d >= 0) density_ = d;
}

void Fluid::setMaxCount(int n) {
    maxCount_ = std::clamp(n, 0, kHardLimit);
}

int Fluid::create(uint32_t flags, Vec2 posPx, Vec2 velPxPerSec, Colour c, double alpha, int group) {
    if (count() >= maxCount_ || !finite(posPx) || !finite(velPxPerSec)) return -1;
    Particle p;
    p.pos = posPx;
    p.vel = velPxPerSec;
    p.flags = flags;
    p.colour = c;
    p.alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0;
    p.group = group;
    // A particle weighs the liquid it stands for: the square a diameter wide that it fills when the
    // liquid lies packed, so a body floats by the density the maker gave.
    double side = kDiameter * physics_.metresPerPixel();
    p.mass = density_ * side * side;
    particles_.push_back(p);
    return count() - 1;
}

void Fluid::reset() {
    particles_.clear();
    previous_.clear();
    density_ = 1;
    maxCount_ = kHardLimit;
}

// --- the neighbour grid ---

// Sorts the particles by the hash of their cell, so that a cell's particles lie side by side (the
// search then reads memory in order), and records where each cell's run starts.
void Fluid::buildGrid() {
    uint32_t n = static_cast<uint32_t>(particles_.size());
    uint32_t size = 64;
    while (size < 2 * n) size *= 2;
    uint32_t mask = size - 1;
    table_.assign(size, Cell{});
    cellOf_.resize(n);
    for (uint32_t i = 0; i < n; ++i) {
        const Vec2& p = particles_[i].pos;
        cellOf_[i] = hashCell(cellCoord(p.x), cellCoord(p.y), mask);
        ++table_[cellOf_[i]].count;
    }
    uint32_t at = 0;
    for (Cell& c : table_) {
        c.start = at;
        at += c.count;
        c.count = 0;
    }
    sorted_.resize(n);
    for (uint32_t i = 0; i < n; ++i) {
        Cell& c = table_[cellOf_[i]];
        sorted_[c.start + c.count++] = particles_[i];
    }
    particles_.swap(sorted_);
}

// Each particle's neighbours, found once a step from the positions at its start: everything within
// reach and a margin, for particles move a few px within the step.
void Fluid::findNeighbours() {
    const int n = count();
    uint32_t mask = static_cast<uint32_t>(table_.size() - 1);
    adjStart_.assign(static_cast<size_t>(n) + 1, 0);
    adj_.clear();
    for (int i = 0; i < n; ++i) {
        adjStart_[i] = static_cast<uint32_t>(adj_.size());
        const Vec2 pi = particles_[i].pos;
        int64_t cx = cellCoord(pi.x), cy = cellCoord(pi.y);
        std::array<uint32_t, 9> seen{};
        int nSeen = 0;
        for (int64_t dy = -1; dy <= 1; ++dy)
            for (int64_t dx = -1; dx <= 1; ++dx) {
                uint32_t b = hashCell(cx + dx, cy + dy, mask);
                // Two cells may share a bucket; its particles are taken once.
                if (std::find(seen.begin(), seen.begin() + nSeen, b) != seen.begin() + nSeen) continue;
                seen[nSeen++] = b;
                const Cell& c = table_[b];
                for (uint32_t j = c.start; j < c.start + c.count; ++j) {
                    if (static_cast<int>(j) == i) continue;
                    Vec2 r = particles_[j].pos - pi;
                    if (r.x * r.x + r.y * r.y < kSearch * kSearch) adj_.push_back(j);
                }
            }
    }
    adjStart_[n] = static_cast<uint32_t>(adj_.size());
}

// Calls f(j, d, unit vector from i to j, q) for every neighbour of i now within reach; with
// `laterOnly`, for those after i, so that each pair comes once.
template <class F>
void Fluid::forNeighbours(int i, bool laterOnly, F&& f) const {
    const Vec2 pi = particles_[i].pos;
    for (uint32_t k = adjStart_[i]; k < adjStart_[i + 1]; ++k) {
        int j = static_cast<int>(adj_[k]);
        if (laterOnly && j < i) continue;
        Vec2 r = particles_[j].pos - pi;
        double d2 = r.x * r.x + r.y * r.y;
        if (d2 >= kReach * kReach) continue;
        double d = std::sqrt(d2);
        Vec2 u = d > 1e-9 ? r * (1 / d) : partingDirection(i, j);
        f(j, d, u, d / kReach);
    }
}

// --- the solver ---

void Fluid::applyViscosity(double dt) {
    const int n = count();
    for (int i = 0; i < n; ++i) {
        Particle& a = particles_[i];
        if (a.flags & Powder) continue;
        forNeighbours(i, true, [&](int j, double, Vec2 u, double q) {
            Particle& b = particles_[j];
            if (b.flags & Powder) return;
            bool viscous = (a.flags | b.flags) & Viscous;
            double approach = ((a.vel - b.vel).x * u.x + (a.vel - b.vel).y * u.y) * dt;  // px per step
            if (approach <= 0) return;
            double lin = viscous ? kViscousLinear : 0;
            double quad = viscous ? kViscousQuadratic : kWaterQuadratic;
            double impulse = (1 - q) * (lin * approach + quad * approach * approach) / dt;
            impulse = std::min(impulse, approach / dt);  // damping never turns an approach around
            a.vel = a.vel - u * (impulse / 2);
            b.vel = b.vel + u * (impulse / 2);
        });
    }
}

void Fluid::relaxLiquid() {
    const int n = count();
    std::vector<Near>& near = nearScratch_;
    for (int i = 0; i < n; ++i) {
        Particle& a = particles_[i];
        if (a.flags & Powder) continue;
        near.clear();
        double rho = 0, rhoNear = 0;
        forNeighbours(i, false, [&](int j, double, Vec2 u, double q) {
            if (particles_[j].flags & Powder) return;
            double w = 1 - q;
            rho += w * w;
            rhoNear += w * w * w;
            near.push_back({j, u, w});
        });
        double pressure = kStiffness * (rho - kRestDensity);
        pressure = std::max(pressure, (a.flags & Tensile) ? kCohesionFloor : 0.0);
        double nearPressure = kNearStiffness * rhoNear;
        Vec2 self{0, 0};
        for (const Near& nb : near) {
            double push = 0.5 * kReach * (pressure * nb.w + nearPressure * nb.w * nb.w);
            push = std::clamp(push, -0.25 * kReach, 0.25 * kReach);
            Particle& b = particles_[nb.j];
            b.pos = b.pos + nb.u * push;
            self = self - nb.u * push;
        }
        a.pos = a.pos + self;
    }
}

// Powder grains, and liquid against powder, keep a diameter apart; grains rub on one another.
void Fluid::separateGrains() {
    const int n = count();
    for (int pass = 0; pass < kGrainPasses; ++pass)
        for (int i = 0; i < n; ++i) {
            Particle& a = particles_[i];
            forNeighbours(i, true, [&](int j, double d, Vec2 u, double) {
                Particle& b = particles_[j];
                if (!((a.flags | b.flags) & Powder) || d >= kDiameter) return;
                double wa = a.mass > 0 ? 1 / a.mass : 1, wb = b.mass > 0 ? 1 / b.mass : 1;
                double sa = wa / (wa + wb), sb = wb / (wa + wb);
                double overlap = kDiameter - d;
                a.pos = a.pos - u * (overlap * sa);
                b.pos = b.pos + u * (overlap * sb);
                grainPush_[i] = grainPush_[i] - u * (overlap * sa);
                grainPush_[j] = grainPush_[j] + u * (overlap * sb);
                if (!((a.flags & b.flags) & Powder)) return;
                Vec2 rel = (a.pos - previous_[i]) - (b.pos - previous_[j]);
                double along = rel.x * u.x + rel.y * u.y;
                Vec2 slide = (rel - u * along) * kGrainFriction;
                a.pos = a.pos - slide * sa;
                b.pos = b.pos + slide * sb;
            });
        }
}

void Fluid::collideWithBodies(double dt) {
    b2World* world = physics_.world();
    if (!world) return;
    const double mpp = physics_.metresPerPixel();
    FixtureQuery query;
    b2CircleShape circle;
    circle.m_radius = static_cast<float>(kRadius * mpp);
    const float reach = static_cast<float>((kRadius + 1) * mpp);
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        b2Vec2 at(static_cast<float>(p.pos.x * mpp), static_cast<float>(p.pos.y * mpp));
        query.found.clear();
        b2AABB box;
        box.lowerBound = at - b2Vec2(reach, reach);
        box.upperBound = at + b2Vec2(reach, reach);
        world->QueryAABB(&query, box);
        double friction = (p.flags & Powder) ? kGrainWallFriction : kLiquidWallFriction;
        for (b2Fixture* f : query.found) {
            b2Body* body = f->GetBody();
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                b2Transform xf(b2Vec2(static_cast<float>(p.pos.x * mpp), static_cast<float>(p.pos.y * mpp)),
                               b2Rot(0));
                b2Vec2 normal, point;
                float depth = 0;
                if (!contact(f, child, circle, xf, normal, depth, point)) continue;
                Vec2 n{normal.x, normal.y};
                Vec2 before = p.pos;
                p.pos = p.pos + n * (depth / mpp);
                // The drop slides along the surface as the surface moves, less what friction takes.
                b2Vec2 vb = body->GetLinearVelocityFromWorldPoint(point);
                Vec2 surfaceStep = Vec2{vb.x, vb.y} * (dt / mpp);
                Vec2 rel = (p.pos - previous_[i]) - surfaceStep;
                double along = rel.x * n.x + rel.y * n.y;
                p.pos = p.pos - (rel - n * along) * friction;
                if (body->GetType() != b2_dynamicBody) continue;
                Vec2 moved = p.pos - before;
                double push = std::hypot(moved.x, moved.y);
                b2Vec2 impulse(static_cast<float>(-p.mass * moved.x / dt * mpp),
                               static_cast<float>(-p.mass * moved.y / dt * mpp));
                if (push > kWakeAbovePx || body->IsAwake()) body->ApplyLinearImpulse(impulse, point, true);
            }
        }
    }
}

void Fluid::step() {
    if (particles_.empty()) return;
    const double dt = 1 / physics_.roomSpeed();
    const double mpp = physics_.metresPerPixel();
    const Vec2 g = physics_.gravity() * (1 / mpp);  // px per second squared
    const double most = kMaxStepPx / dt;
    // (1) gravity, (2) viscosity, (3) the predicted positions.
    buildGrid();
    for (Particle& p : particles_) p.vel = clampLength(p.vel + g * dt, most);
    previous_.resize(particles_.size());
    for (size_t i = 0; i < particles_.size(); ++i) previous_[i] = particles_[i].pos;
    findNeighbours();
    applyViscosity(dt);
    for (Particle& p : particles_) p.pos = p.pos + clampLength(p.vel, most) * dt;
    // (4) and (5): the particles among themselves, then (6) against the bodies.
    relaxLiquid();
    grainPush_.assign(particles_.size(), Vec2{0, 0});
    if (std::any_of(particles_.begin(), particles_.end(), [](const Particle& p) { return p.flags & Powder; }))
        separateGrains();
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        Vec2 moved = p.pos - previous_[i];
        p.pos = finite(moved) ? previous_[i] + clampLength(moved, kMaxStepPx) : previous_[i];
    }
    collideWithBodies(dt);
    // (7) the velocity is what the step did.
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        Vec2 moved = p.pos - previous_[i];
        if (!finite(moved)) p.pos = previous_[i], moved = {0, 0};
        double push = grainPush_[i].length();
        if (push > kGrainPushKeptPx)
            moved = moved - grainPush_[i] * ((push - kGrainPushKeptPx) / push * (1 - kGrainPushBounce));
        p.vel = clampLength(moved * (1 / dt), most);
    }
}

void Fluid::draw(Draw& d, uint32_t flagMask, SpriteId sprite, double scale, Colour tint, double alpha) const {
    for (const Particle& p : particles_)
        if ((p.flags & flagMask) == flagMask)
            d.sprite(sprite, 0, p.pos.x, p.pos.y, scale, scale, 0, tint, alpha);
}

}  // namespace rt
