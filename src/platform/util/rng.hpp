#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace rt {

// The game's random numbers come in separate streams by purpose, each seeded from the run's seed,
// so that one more draw for a wall's look or a spark leaves the sequences that decide how a level
// plays (and so every recorded solution) as they were.
enum class RngStream : uint8_t {
    play,     // what decides the game: directions, speeds, spreading, random kicks
    looks,    // pictures, animation frames, voices and colours chosen at creation
    effects,  // particles, sparks, lightning, screen shake, colours chosen while drawing
    bonuses,  // the random bonuses: when and where they appear, what they pick
    board,    // the bonus modes' random boards
    count
};
constexpr size_t kRngStreams = static_cast<size_t>(RngStream::count);

// PCG32: our own generator, so a seed gives the same sequence on every machine and library.
class Rng {
public:
    explicit Rng(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    // Seeds stream n of the run's seed: stream 0 is the plain seed, the others a mix of both.
    void reseed(uint64_t seed, size_t stream);
    // Reseeds from the clock and the OS entropy (windowed play without --seed).
    void randomize();
    uint32_t next();
    // A uniform real in [0, 1).
    double unit();
    // A whole number from a to b, both ends included; a reversed range works the same way.
    int irandom(int a, int b);
    // A real in [0, x) (or (x, 0] for negative x).
    double random(double x) { return unit() * x; }
    // A real between a and b.
    double randomRange(double a, double b) { return a + unit() * (b - a); }
    template <class T>
    T choose(std::initializer_list<T> values) {
        return *(values.begin() + irandom(0, static_cast<int>(values.size()) - 1));
    }
    template <class T>
    const T& choose(const std::vector<T>& values) {
        return values[static_cast<size_t>(irandom(0, static_cast<int>(values.size()) - 1))];
    }
    uint64_t seed() const { return seed_; }

private:
    uint64_t state_ = 0, inc_ = 0, seed_ = 0;
};

}  // namespace rt
