#pragma once
// The fluid's emitters: the water switch and the liquid tap it opens, and the balloon of steel balls
// that bursts when a body comes near. Their particles live in the room's fluid; the two emitters are
// one table of what they make and how they draw it.
#include <cstdint>

#include "platform/runtime/game.hpp"

namespace game {

// What an emitter makes and how the particles of its sort are drawn.
struct EmitterRow {
    rt::KindName name;
    double density;  // world-wide from the emitter's creation: kg per square metre
    int limit;       // world-wide particle limit from its creation
    uint32_t flags;  // the particles' fluid flags
    int colourBgr;
    double alpha;
    const char* particleSprite;
    double drawScale;
    int tintBgr;
    double drawAlpha;
};
// The row of an emitter kind; nullptr for any other kind.
const EmitterRow* findEmitterRow(rt::KindName kind);

inline constexpr double kPourBelow = 30;     // px below the tap, where its drops are born
inline constexpr double kPourSpeed = 270;    // px per second downward
inline constexpr double kBalloonReach = 30;  // a movable body nearer than this bursts it
inline constexpr int kBalloonBalls = 100;
inline constexpr double kBurstSpeed = 11;  // px per second, the way the balloon faces
inline constexpr double kDimmed = 0.2;     // the emitters' alpha once the score board stands

// `water_switch`: a movable body on it sets `touch` for the frame.
struct WaterSwitch : rt::Instance {
    void onCreate() override;
    void onBeginStep() override;
};

// An emitter: sets the world's density and limit at its creation, dims at the level's end, and
// draws its sort of particles before itself.
struct Emitter : rt::Instance {
    explicit Emitter(const EmitterRow* r) : row(r) {}
    const EmitterRow* row;
    void onCreate() override;
    void onDraw() override {}
    void onDrawEnd() override;
    void dimAtLevelEnd();
    bool particlesShown() const;
};

// `water_maker`: pours one drop a frame while `touch` is 1 and the world has room.
struct WaterMaker : Emitter {
    using Emitter::Emitter;
    void onStep() override;
};

// `glut_maker`: whole until a movable body comes near, then bursts into steel balls, once.
struct GlutMaker : Emitter {
    using Emitter::Emitter;
    bool burst = false;
    void onCreate() override;
    void onStep() override;
};

void registerEmitters(rt::Registry& r);

}  // namespace game
