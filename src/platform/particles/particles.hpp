#pragma once
// Particle systems, particle types and emitters: the room's particle effects.
//
// A system holds live particles and draws as one drawable at its depth, interleaved with the
// instances. A type is a set of settings; a particle copies its type's settings at birth, so later
// changes to the type shape only later births. An emitter belongs to one system and has a region
// that births are drawn from; it bursts once or streams every frame. Every call takes handles that
// may be stale (destroyed, or freed with the room) or none: such a call does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/gfx/draw.hpp"
#include "platform/particles/handle_pool.hpp"
#include "platform/util/colour.hpp"
#include "platform/util/rng.hpp"
#include "platform/util/vec2.hpp"

namespace rt {

struct SystemTag;
struct TypeTag;
struct EmitterTag;
using SystemH = Handle<SystemTag>;
using TypeH = Handle<TypeTag>;
using EmitterH = Handle<EmitterTag>;

// An instance's particle slot: its own system, type and emitter. Empty handles: closed.
struct EffectSlot {
    SystemH ps;
    TypeH pt;
    EmitterH pe;
    bool open() const { return ps || pt || pe; }
};

enum class ParticleShape { Sprite, Disk, Square };
enum class RegionShape { Rectangle, Ellipse, Diamond };
enum class ColourMode { One, Two, Three, Hsv };

// A start value drawn from min..max (either order), an increment per frame and a wiggle amplitude.
struct ParticleRange {
    double min = 0, max = 0, incr = 0, wiggle = 0;
    constexpr bool operator==(const ParticleRange&) const = default;
};

// The picture of a sprite particle, by id, or by name when the id is none (a missing picture then
// draws the fallback box).
struct ParticlePicture {
    SpriteId id = kNoSprite;
    std::string name;
    bool operator==(const ParticlePicture&) const = default;
};

// Every setting of a particle type, with the values of a fresh type.
struct ParticleTypeSettings {
    ParticleShape shape = ParticleShape::Square;
    ParticlePicture picture;
    bool animated = false;     // plays the picture's frames, one per frame (or spread over its life)
    bool stretch = false;      // with animated: the frames spread over the particle's life
    bool randomFrame = false;  // starts at a frame picked at birth
    ParticleRange size{1, 1, 0, 0};
    double scaleX = 1, scaleY = 1;
    ParticleRange orientation;         // degrees counterclockwise
    bool orientationRelative = false;  // the direction of motion is added to the angle
    ColourMode colourMode = ColourMode::One;
    Colour colours[3] = {Colour::White, Colour::White, Colour::White};  // birth, half-life, death
    double hueMin = 0, hueMax = 0, satMin = 0, satMax = 0, valMin = 255, valMax = 255;  // 0..255
    int alphaCount = 1;
    double alphas[3] = {1, 1, 1};  // birth, (half-life,) death
    Blend blend = Blend::Normal;
    int lifeMin = 100, lifeMax = 100;            // frames
    ParticleRange speed;                         // pixels per frame
    ParticleRange direction;                     // degrees counterclockwise, y down
    double gravity = 0, gravityDirection = 270;  // pixels per frame per frame; straight down
};

// A live particle. Birth values stay as drawn; the current ones move on every frame.
struct Particle {
    std::shared_ptr<const ParticleTypeSettings> type;  // the settings in force at its birth
    Vec2 pos, birthPos;
    double speed = 0, direction = 0, size = 0, angle = 0;  // current, before wiggle
    double birthSpeed = 0, birthDirection = 0, birthSize = 0, birthAngle = 0;
    int age = 0, life = 0;
    int startFrame = 0;
    Colour hsvColour;  // the colour drawn at birth under ColourMode::Hsv
    double wigglePeriod = 4, wigglePhase = 0;

    const ParticleTypeSettings& settings() const { return *type; }
    // sin(2 pi age / period + phase): the shared shape of every wiggle of this particle.
    double wiggle() const;
    // Fraction of the life spent, 0 at birth, 1 at death.
    double lifeFraction() const;
    Colour colour() const;  // interpolated for the current age
    Colour birthColour() const;
    double alpha() const;
    double drawnSize() const;   // size with its wiggle; <= 0 draws nothing
    double drawnAngle() const;  // orientation with wiggle, plus the direction when relative
    double drawnSpeed() const;
    double drawnDirection() const;
};

struct Region {
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;  // either order
    RegionShape shape = RegionShape::Rectangle;
};

struct EmitterState {
    SystemH system;
    Region region;
    TypeH streamType;
    double streamCount = 0;  // births per frame; 0 = no stream
};

struct SystemEntry {
    SystemH handle;
    int depth = 0;
    uint64_t order = 0;  // creation order
};

// Where a system's particles go when drawn: the Draw adapter, or a recorder in tests.
class ParticleDrawSink {
public:
    virtual ~ParticleDrawSink() = default;
    // A picture placed by its origin at (x, y), scaled, turned counterclockwise, tinted.
    virtual void sprite(const ParticlePicture& pic, double frame, double x, double y, double xs, double ys,
                        double angleCcw, Colour tint, double alpha, Blend blend) = 0;
    // Built-in shapes of consecutive particles, as untextured triangles.
    virtual void triangles(const std::vector<Vertex>& verts, Blend blend) = 0;
};

class ParticleWorld {
public:
    static constexpr int kMaxLive = 20000;
    // Width of a built-in disk or square at size 1, in pixels.
    static constexpr double kShapeSize = 64;

    using LogFn = std::function<void(const std::string&)>;

    explicit ParticleWorld(Rng& rng);
    ParticleWorld(const ParticleWorld&) = delete;
    ParticleWorld& operator=(const ParticleWorld&) = delete;

    // Frees every system, type, emitter and particle (room end); all handles become stale.
    void clear();
    // Once a frame: streams emit, then every particle ages, moves and dies at the end of its life.
    void update();

    void setLog(LogFn log) { log_ = std::move(log); }
    // Frame counts of pictures, for random frames and stretched animation (0 = unknown).
    void setFrameCounter(std::function<int(SpriteId)> f) { frameCount_ = std::move(f); }
    // Source of creation numbers, so systems tie with instances in one order (default: own counter).
    void setOrderSource(std::function<uint64_t()> f) { orderSource_ = std::move(f); }

    // --- systems
    SystemH createSystem();
    void destroySystem(SystemH s);  // its particles and emitters go with it
    // Destroys the system and its emitters in update() once it has no live particles.
    void destroyWhenEmpty(SystemH s);
    void setDepth(SystemH s, int depth);
    void clear(SystemH s);  // removes its live particles at once
    bool exists(SystemH s) const { return systems_.get(s) != nullptr; }
    int depth(SystemH s) const;
    size_t particleCount(SystemH s) const;
    std::span<const Particle> particles(SystemH s) const;  // birth order
    // Live systems in creation order, for the depth-sorted draw.
    std::vector<SystemEntry> systems() const;
    void draw(SystemH s, ParticleDrawSink& sink) const;
    void draw(SystemH s, Draw& d) const;  // through the Draw adapter

    // --- types
    TypeH createType();
    void destroyType(TypeH t);  // live particles keep their copies
    bool exists(TypeH t) const { return types_.get(t) != nullptr; }
    const ParticleTypeSettings* settings(TypeH t) const;
    void setSprite(TypeH t, SpriteId id, bool animated, bool stretch, bool randomFrame);
    void setSprite(TypeH t, std::string name, bool animated, bool stretch, bool randomFrame);
    void setShape(TypeH t, ParticleShape shape);  // Disk or Square
    void setSize(TypeH t, double min, double max, double incr, double wiggle);
    void setScale(TypeH t, double xs, double ys);
    void setOrientation(TypeH t, double min, double max, double incr, double wiggle, bool relative);
    void setColour(TypeH t, Colour c);
    void setColour(TypeH t, Colour birth, Colour death);
    void setColour(TypeH t, Colour birth, Colour half, Colour death);
    // Hue, saturation and value each drawn per particle, 0..255.
    void setColourHsv(TypeH t, double hMin, double hMax, double sMin, double sMax, double vMin, double vMax);
    void setAlpha(TypeH t, double a);
    void setAlpha(TypeH t, double birth, double death);
    void setAlpha(TypeH t, double birth, double half, double death);
    void setBlend(TypeH t, Blend b);
    void setLife(TypeH t, int min, int max);
    void setSpeed(TypeH t, double min, double max, double incr, double wiggle);
    void setDirection(TypeH t, double min, double max, double incr, double wiggle);
    void setGravity(TypeH t, double amount, double directionDeg);

    // --- emitters
    EmitterH createEmitter(SystemH s);
    void destroyEmitter(EmitterH e);
    bool exists(EmitterH e) const { return emitters_.get(e) != nullptr; }
    const EmitterState* emitter(EmitterH e) const;
    void setRegion(EmitterH e, double xMin, double xMax, double yMin, double yMax, RegionShape shape);
    // n particles at once, each at its own point of the region: floor(n), plus one more with
    // probability frac(n).
    void burst(SystemH s, EmitterH e, TypeH t, double n);
    // n particles every frame from the next update on; sets the emitter's one stream (a repeat
    // call changes nothing), n <= 0 ends it.
    void stream(SystemH s, EmitterH e, TypeH t, double n);
    // n particles at the point (x, y).
    void create(SystemH s, double x, double y, TypeH t, double n);

    // --- counts
    int liveParticles() const { return live_; }
    int updates() const { return updates_; }  // update() calls so far, room changes included
    size_t systemCount() const { return systems_.size(); }
    size_t typeCount() const { return types_.size(); }
    size_t emitterCount() const { return emitters_.size(); }
    Rng& rng() { return rng_; }

private:
    struct System {
        int depth = 0;
        uint64_t order = 0;
        bool destroyWhenEmpty = false;
        std::vector<Particle> particles;
    };
    struct Type {
        ParticleTypeSettings s;
        std::shared_ptr<const ParticleTypeSettings> snapshot;  // shared by births until a change
    };

    Type* editType(TypeH t);
    void emit(System& sys, const Region& region, Type& type, double n);
    Vec2 samplePoint(const Region& r);
    void destroySystemAt(SystemH s);

    Rng& rng_;
    HandlePool<System, SystemTag> systems_;
    HandlePool<Type, TypeTag> types_;
    HandlePool<EmitterState, EmitterTag> emitters_;
    int live_ = 0;
    int updates_ = 0;
    uint64_t nextOrder_ = 0;
    bool capLogged_ = false;
    LogFn log_;
    std::function<int(SpriteId)> frameCount_;
    std::function<uint64_t()> orderSource_;
    mutable std::vector<Vertex> batch_;
};

}  // namespace rt
