#pragma once
// The particle presets as data: one row of values per preset, run by one routine, runPreset.
//
// A preset configures the type, system and emitter of one of its caller's effect slots and then
// emits. A setting that a row leaves out (an empty optional) is not touched, so the slot keeps what
// an earlier preset on it set, or what the slot had when it was opened: callers rely on that (the
// fire mascot's freeze puffs take the scale of its flames).
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/gfx/sprites.hpp"
#include "platform/particles/particles.hpp"
#include "platform/runtime/instance.hpp"
#include "platform/util/rng.hpp"

namespace game::effects {

// How a preset colours its type.
enum class ColourUse {
    Fixed,              // one colour, or three (birth, half-life, death)
    PerCallOne,         // one colour picked from the choices at each call
    PerCallThroughout,  // the same, as all three colours
    PerCallMiddle,      // fixed birth and death colours, the half-life one picked at each call
    PerParticle,        // hue 0-255, saturation 0-255, value 255 drawn for each particle
};

struct ColourSpec {
    ColourUse use = ColourUse::Fixed;
    int count = 1;                      // fixed colours: 1 or 3
    std::array<rt::Colour, 3> fixed{};  // birth, half-life, death (PerCallMiddle: birth and death)
    int choiceCount = 0;
    std::array<rt::Colour, 5> choices{};
};

constexpr ColourSpec one(rt::Colour c) {
    return {ColourUse::Fixed, 1, {c, c, c}, 0, {}};
}
constexpr ColourSpec three(rt::Colour birth, rt::Colour half, rt::Colour death) {
    return {ColourUse::Fixed, 3, {birth, half, death}, 0, {}};
}
constexpr ColourSpec throughout(rt::Colour c) {
    return three(c, c, c);
}
constexpr ColourSpec choicesOf(ColourUse use, std::initializer_list<rt::Colour> list) {
    ColourSpec s{use, 1, {}, 0, {}};
    for (rt::Colour c : list)
        if (s.choiceCount < static_cast<int>(s.choices.size()))
            s.choices[static_cast<size_t>(s.choiceCount++)] = c;
    return s;
}
constexpr ColourSpec perCall(std::initializer_list<rt::Colour> list) {
    return choicesOf(ColourUse::PerCallOne, list);
}
constexpr ColourSpec perCallThroughout(std::initializer_list<rt::Colour> list) {
    return choicesOf(ColourUse::PerCallThroughout, list);
}
constexpr ColourSpec perCallMiddle(rt::Colour birth, std::initializer_list<rt::Colour> list,
                                   rt::Colour death) {
    ColourSpec s = choicesOf(ColourUse::PerCallMiddle, list);
    s.count = 3;
    s.fixed = {birth, birth, death};
    return s;
}
constexpr ColourSpec perParticle() {
    return {ColourUse::PerParticle, 1, {}, 0, {}};
}

struct AlphaSpec {
    int count = 1;  // 1, 2 (birth, death) or 3 (birth, half-life, death)
    std::array<double, 3> values{1, 1, 1};
};

struct PictureSpec {
    std::string_view sprite;  // empty with shapePerCall
    bool animated = false;
    bool randomFrame = false;
    bool shapePerCall = false;  // a built-in disk or square, picked at each call
};

struct OrientationSpec {
    rt::ParticleRange range;
    bool relative = false;  // the direction of motion is added to the angle
};

struct Scale {
    double x = 1, y = 1;
};

// The emitter's box around the point the preset emits at (the caller, or a point passed), or fixed
// on the screen.
struct RegionSpec {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    rt::RegionShape shape = rt::RegionShape::Rectangle;
    bool onScreen = false;  // the box is in room pixels, not around the point
};

enum class Emit { Burst, Stream };

struct PresetDef {
    std::string_view name;
    int slot = 1;             // 1 or 2
    bool takesPoint = false;  // called with a point to emit around
    std::optional<int> depth;
    PictureSpec picture;
    rt::ParticleRange size, speed, direction;
    int lifeMin = 0, lifeMax = 0;
    std::optional<OrientationSpec> orientation;
    std::optional<Scale> scale;
    std::optional<ColourSpec> colour;
    std::optional<AlphaSpec> alpha;
    std::optional<rt::Blend> blend;
    std::optional<double> gravity;  // strength; no preset gives more than 0
    RegionSpec region;
    double count = 0;  // a burst's particles, or a stream's per frame; a fraction may give one more
    Emit emit = Emit::Burst;
};

// Every preset's values, one row each (two for the preset that uses both slots).
std::span<const PresetDef> presetTable();
// The row of a preset on a slot (0: its first row, whatever the slot); nullptr when there is none.
const PresetDef* findPreset(std::string_view name, int slot = 0);

// What the presets act on: the current game's particles and random numbers, or a test's own.
struct PresetContext {
    rt::ParticleWorld& particles;
    rt::Rng& rng;
    const rt::SpriteSet* sprites = nullptr;  // names become ids when given (random frames need them)
    std::function<void(const std::string&)> log;
};
PresetContext currentContext();

// Open: the slot's three handles all name live objects. A slot whose objects went with the room
// reads as closed, even though its handles are not empty.
bool slotLive(const rt::ParticleWorld& pw, const rt::EffectSlot& slot);
// A fresh system (depth 0), a type with the defaults every preset relies on, and one emitter. A slot
// that is still open is released first.
void openSlot(rt::ParticleWorld& pw, rt::EffectSlot& slot);
// Live particles, stream, emitter, type and system, in that order; a closed slot: nothing.
void releaseSlot(rt::ParticleWorld& pw, rt::EffectSlot& slot);

// Configures the row's slot of the instance and emits at `point`, or at the instance when none is
// given. A closed slot: nothing.
void runPreset(const PresetContext& ctx, rt::InstanceCore& inst, const PresetDef& def,
               std::optional<rt::Vec2> point = std::nullopt);
void runPreset(rt::InstanceCore& inst, const PresetDef& def, std::optional<rt::Vec2> point = std::nullopt);

// --- the departures from the plain pattern (presets_custom.cpp)

// Gives the type its colour: fixed, picked for this call, or drawn per particle.
void applyColour(const PresetContext& ctx, rt::TypeH pt, const ColourSpec& spec);
// A burst, or the emitter's one stream; a count below one gives a particle by chance.
void emitParticles(const PresetContext& ctx, const rt::EffectSlot& slot, const PresetDef& def);
// `partMapNumber`: a fresh set at each call, the replaced one released with its last particle.
void mapNumber(const PresetContext& ctx, rt::InstanceCore& inst);
// `partFlyingSquares`: one particle on each slot.
void flyingSquares(const PresetContext& ctx, rt::InstanceCore& inst);

// The presets by game name, for the development kind: a point-taking preset gets the caller's own
// position. nullptr for an unknown name.
using PresetFn = void (*)(rt::Instance&);
PresetFn presetFunction(std::string_view name);
std::span<const std::string_view> presetFunctionNames();

}  // namespace game::effects
