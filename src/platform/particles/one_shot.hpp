#pragma once
// One-shot effects: a burst by kind, size and colour that plays out by itself, in front of every
// instance or behind them all. They live in the room's particle world, so they update with the
// particles and go at room end.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/particles/particles.hpp"
#include "platform/util/colour.hpp"

namespace rt {

enum class OneShotKind { Explosion, Ring, Ellipse, Firework, Smoke, Star, Flare };
enum class Layer { Above, Below };

struct OneShotRecord {
    int frame = 0;
    OneShotKind kind = OneShotKind::Explosion;
    double x = 0, y = 0, size = 0;  // the size as asked, before clamping
    Colour colour;
    Layer layer = Layer::Above;
};
using OneShotLog = std::vector<OneShotRecord>;

class OneShotEffects {
public:
    static constexpr int kAboveDepth = -1000000;
    static constexpr int kBelowDepth = 1000000;
    static constexpr double kMinSize = 0.1, kMaxSize = 5;

    explicit OneShotEffects(ParticleWorld& world);

    // Size: 0 small, 1 medium, 2 large, clamped to 0.1..5; pictures grow by 0.5 + size * 0.75.
    void effect(OneShotKind kind, double x, double y, double size, Colour colour, Layer layer);

    const OneShotLog& log() const { return log_; }
    void setLogging(bool on) { logging_ = on; }
    void clearLog() { log_.clear(); }
    // The frame number written to the log (default: the particle world's update count).
    void setClock(std::function<int()> frameNow) { clock_ = std::move(frameNow); }
    // The layer's particle system, none before its first effect in this room.
    SystemH system(Layer layer) const;

    static std::string_view name(OneShotKind kind);
    // How many particles one effect of this kind and size makes.
    static int particleCount(OneShotKind kind, double size);

private:
    ParticleWorld& world_;
    SystemH above_, below_;
    TypeH type_;
    OneShotLog log_;
    bool logging_ = true;
    std::function<int()> clock_;
};

}  // namespace rt
