#pragma once
// The room's particle fluid: small round particles of liquid or powder that flow around the physics
// world's bodies and push them. Liquids relax towards a rest density (pressure and near-pressure
// between neighbours, viscosity and cohesion by flag); powder grains only keep apart and rub, so
// they heap. Every particle meets the bodies' fixtures through Box2D's own collision functions and
// pushes dynamic bodies back with its momentum. Positions are in px, velocities in px per second.
// It steps right after the physics world, so it pauses with it, and goes with the room.
#include <cstdint>
#include <vector>

#include "platform/gfx/draw.hpp"
#include "platform/util/colour.hpp"
#include "platform/util/vec2.hpp"

namespace rt {

class Physics;

class Fluid {
public:
    enum Flag : uint32_t { Water = 1, Viscous = 2, Tensile = 4, Powder = 8 };

    struct Particle {
        Vec2 pos;  // px
        Vec2 vel;  // px per second
        uint32_t flags = Water;
        Colour colour = Colour::White;
        double alpha = 1;
        int group = 0;
        double mass = 0;  // kg: the density at its birth over a square a diameter wide
    };

    static constexpr double kRadius = 3;      // px
    static constexpr int kHardLimit = 20000;  // whatever a room asks for, no more than this

    explicit Fluid(Physics& physics) : physics_(physics) {}

    // World-wide settings, taken by each particle when it is made: density in kg per square metre
    // (as Box2D's), and how many particles the world may hold (0 to kHardLimit).
    void setDensity(double d);
    void setMaxCount(int n);
    double density() const { return density_; }
    int maxCount() const { return maxCount_; }

    // A new particle; its index until the next step (which sorts the particles by place), or -1
    // when the world is full or the values are not numbers.
    int create(uint32_t flags, Vec2 posPx, Vec2 velPxPerSec, Colour c, double alpha, int group);
    int count() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // How many neighbours the last step looked at, for the benchmark: each pair counts twice.
    size_t neighbourPairs() const { return adj_.size(); }

    // One frame of 1 / room speed seconds; the physics world has stepped already.
    void step();
    // Every particle that holds all the flags of the mask, as the picture at its place.
    void draw(Draw& d, uint32_t flagMask, SpriteId sprite, double scale, Colour tint, double alpha) const;

    // A room's end: no particles, default settings.
    void reset();

private:
    struct Cell {
        uint32_t start = 0, count = 0;
    };
    void buildGrid();
    void findNeighbours();
    template <class F>
    void forNeighbours(int i, bool laterOnly, F&& f) const;
    void applyViscosity(double dt);
    void relaxLiquid();
    void separateGrains();
    void collideWithBodies(double dt);

    Physics& physics_;
    std::vector<Particle> particles_;
    std::vector<Vec2> previous_;   // positions at the step's start
    std::vector<Vec2> grainPush_;  // how far the grains were pushed apart this step
    double density_ = 1;
    int maxCount_ = kHardLimit;

    // The neighbour grid: the particles lie sorted by the hash of their cell.
    std::vector<Particle> sorted_;
    std::vector<uint32_t> cellOf_;
    std::vector<Cell> table_;
    std::vector<uint32_t> adjStart_, adj_;  // each particle's neighbours, one after another
    struct Near {
        int j;
        Vec2 u;    // towards the neighbour
        double w;  // 1 - its distance over the reach
    };
    std::vector<Near> nearScratch_;
};

}  // namespace rt
