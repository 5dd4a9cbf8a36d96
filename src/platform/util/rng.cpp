#include "platform/util/rng.hpp"

#include <chrono>
#include <random>
#include <utility>

namespace rt {

void Rng::reseed(uint64_t seed) {
    seed_ = seed;
    state_ = 0;
    inc_ = (seed << 1u) | 1u;
    next();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    next();
}

void Rng::reseed(uint64_t seed, size_t stream) {
    if (stream == 0) return reseed(seed);
    // splitmix64 of the seed and the stream: neighbouring seeds and streams give unrelated sequences.
    uint64_t z = seed + 0x9e3779b97f4a7c15ULL * (stream + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    reseed(z ^ (z >> 31));
}

void Rng::randomize() {
    std::random_device rd;
    uint64_t s = (static_cast<uint64_t>(rd()) << 32) ^ rd() ^
                 static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    reseed(s);
}

uint32_t Rng::next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

double Rng::unit() {
    // 53 random bits: every double in [0, 1) on the 2^-53 grid is equally likely.
    uint64_t hi = next(), lo = next();
    uint64_t bits = ((hi << 32) | lo) >> 11;
    return static_cast<double>(bits) * (1.0 / 9007199254740992.0);
}

int Rng::irandom(int a, int b) {
    if (a > b) std::swap(a, b);
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
    // Rejection keeps the range uniform for any span.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    for (;;) {
        uint64_t v = next();
        if (span > (uint64_t{1} << 32) || v < limit)
            return static_cast<int>(a + static_cast<int64_t>(v % span));
    }
}

}  // namespace rt
