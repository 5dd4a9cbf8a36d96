// Effect slots and the one routine that runs every preset row.
#include <set>
#include <vector>

#include "common/services.hpp"
#include "effects/preset_def.hpp"
#include "platform/runtime/game.hpp"

namespace game {

namespace effects {

// Gathers what runPreset and the custom presets act on from the running game. The context holds
// references and a pointer into that game, and its log function captures the game by reference, so
// it must not outlive the game; the callers here build one for each call and let it go.
PresetContext currentContext() {
    rt::Game& g = rt::game();
    return {g.particles(), g.rng(rt::RngStream::effects), &g.sprites(),
            [&g](const std::string& line) { g.log(line); }};
}

// Asks the particle world about each handle instead of testing for empty ones, because a handle
// keeps its value after the room has freed its object. One missing object is enough to make the
// slot count as closed.
bool slotLive(const rt::ParticleWorld& pw, const rt::EffectSlot& slot) {
    return pw.exists(slot.ps) && pw.exists(slot.pt) && pw.exists(slot.pe);
}

// Builds the set in dependency order: the emitter is created on the system, so the system has to
// exist first. The type then gets a known value for each setting a table row may leave out, which
// is what the first preset on the slot falls back on.
void openSlot(rt::ParticleWorld& pw, rt::EffectSlot& slot) {
    releaseSlot(pw, slot);  // a second opening must not strand the first set's particles
    slot.ps = pw.createSystem();
    pw.setDepth(slot.ps, 0);
    slot.pt = pw.createType();
    // What presets that leave these out rely on.
    pw.setColour(slot.pt, rt::Colour::White);
    pw.setAlpha(slot.pt, 1);
    pw.setBlend(slot.pt, rt::Blend::Normal);
    pw.setScale(slot.pt, 1, 1);
    pw.setOrientation(slot.pt, 0, 0, 0, 0, false);
    // Strength 0 means no pull, but the direction 270 matters: runPreset reads it back when a row
    // sets only the strength.
    pw.setGravity(slot.pt, 0, 270);
    slot.pe = pw.createEmitter(slot.ps);
}

// Live particles and the stream go first, while the system, emitter and type they refer to still
// exist; only then are those three destroyed.
void releaseSlot(rt::ParticleWorld& pw, rt::EffectSlot& slot) {
    // Each call does nothing on a handle that is empty or went with the room.
    pw.clear(slot.ps);
    // A count of 0 stops the emitter's stream.
    pw.stream(slot.ps, slot.pe, slot.pt, 0);
    pw.destroyEmitter(slot.pe);
    pw.destroyType(slot.pt);
    pw.destroySystem(slot.ps);
    // Emptied handles make slotLive report the slot as closed, and a second release finds nothing
    // to act on.
    slot = {};
}

namespace {

// Picks one of three sources: a built-in shape drawn at random, a sprite id, or the bare sprite
// name when no id is found.
void setPicture(const PresetContext& ctx, rt::TypeH pt, const PictureSpec& pic) {
    rt::ParticleWorld& pw = ctx.particles;
    if (pic.shapePerCall) {
        pw.setShape(pt, ctx.rng.irandom(0, 1) == 0 ? rt::ParticleShape::Disk : rt::ParticleShape::Square);
        return;
    }
    // Without a sprite set, as the context allows, each name takes the route by name at the end.
    rt::SpriteId id = ctx.sprites ? ctx.sprites->find(pic.sprite) : rt::kNoSprite;
    if (id != rt::kNoSprite) {
        pw.setSprite(pt, id, pic.animated, false, pic.randomFrame);
        return;
    }
    if (ctx.sprites) {
        // Said once per picture: the particles draw the labelled box instead, every frame.
        static std::set<std::string, std::less<>> reported;
        // insert().second is true only for a name not seen before, which keeps a preset called
        // every frame from filling the log. An empty log function is skipped, since calling one
        // would throw.
        if (reported.insert(std::string(pic.sprite)).second && ctx.log)
            ctx.log("effects: no picture '" + std::string(pic.sprite) +
                    "' in assets/sprites.json; its particles draw the labelled box");
    }
    pw.setSprite(pt, std::string(pic.sprite), pic.animated, false, pic.randomFrame);
}

}  // namespace

// Writes the row's settings into the slot's existing type, system and emitter, then emits. The
// optional settings are written only when the row has them; size, speed, direction, life, picture
// and region are written at each call, so those never carry over from an earlier preset.
void runPreset(const PresetContext& ctx, rt::InstanceCore& inst, const PresetDef& def,
               std::optional<rt::Vec2> point) {
    rt::ParticleWorld& pw = ctx.particles;
    rt::EffectSlot& slot = def.slot == 2 ? inst.slot2 : inst.slot1;
    if (!slotLive(pw, slot)) return;
    rt::Vec2 at = point ? *point : rt::Vec2{inst.x, inst.y};
    rt::TypeH pt = slot.pt;

    // Depth belongs to the system, not the type, so it applies to the slot's particles as a whole.
    if (def.depth) pw.setDepth(slot.ps, *def.depth);
    setPicture(ctx, pt, def.picture);
    pw.setSize(pt, def.size.min, def.size.max, def.size.incr, def.size.wiggle);
    pw.setSpeed(pt, def.speed.min, def.speed.max, def.speed.incr, def.speed.wiggle);
    pw.setDirection(pt, def.direction.min, def.direction.max, def.direction.incr, def.direction.wiggle);
    pw.setLife(pt, def.lifeMin, def.lifeMax);
    if (def.orientation) {
        const rt::ParticleRange& o = def.orientation->range;
        pw.setOrientation(pt, o.min, o.max, o.incr, o.wiggle, def.orientation->relative);
    }
    if (def.scale) pw.setScale(pt, def.scale->x, def.scale->y);
    if (def.colour) applyColour(ctx, pt, *def.colour);
    // The count chooses the overload: alpha(0.1, 0.4, 1) has count 3 and passes all three values,
    // while a two-value alpha passes birth and death from the first two places.
    if (def.alpha) {
        const auto& a = def.alpha->values;
        if (def.alpha->count == 3)
            pw.setAlpha(pt, a[0], a[1], a[2]);
        else if (def.alpha->count == 2)
            pw.setAlpha(pt, a[0], a[1]);
        else
            pw.setAlpha(pt, a[0]);
    }
    if (def.blend) pw.setBlend(pt, *def.blend);
    // A row gives only a strength, so the direction the type already has is read back and written
    // again; 270, the value openSlot sets, stands in if the settings can't be read.
    if (def.gravity) {
        const rt::ParticleTypeSettings* s = pw.settings(pt);
        pw.setGravity(pt, *def.gravity, s ? s->gravityDirection : 270);
    }
    // The region's offsets are added to the emitting point: box(0, 10, -10, 0) for a caller at
    // (100, 200) covers x 100 to 110 and y 190 to 200. An on-screen region uses origin 0, so the
    // caller's position has no effect.
    const RegionSpec& r = def.region;
    double ox = r.onScreen ? 0 : at.x, oy = r.onScreen ? 0 : at.y;
    pw.setRegion(slot.pe, ox + r.x1, ox + r.x2, oy + r.y1, oy + r.y2, r.shape);
    // Last: the particles are born with the settings now in force.
    emitParticles(ctx, slot, def);
}

void runPreset(rt::InstanceCore& inst, const PresetDef& def, std::optional<rt::Vec2> point) {
    runPreset(currentContext(), inst, def, point);
}

namespace {

// Looks the row up by name at each call, taking the first row whatever its slot. A name without a
// row emits nothing and is logged once.
void runNamed(rt::Instance& self, std::string_view name, std::optional<rt::Vec2> point = std::nullopt) {
    if (const PresetDef* d = findPreset(name)) {
        runPreset(self, *d, point);
        return;
    }
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(name)).second)
        rt::game().log("effects: preset '" + std::string(name) + "' has no row in the preset table");
}

}  // namespace

}  // namespace effects

// --- slots

void partStart(rt::Instance& self) {
    // Calling this on an open slot drops the particles still alive there, because openSlot
    // releases the old set first.
    effects::openSlot(rt::particles(), self.slot1);
}
void partStart2(rt::Instance& self) {
    effects::openSlot(rt::particles(), self.slot2);
}
void partEnd(rt::Instance& self) {
    // Particles still in flight vanish at once, since the release clears them instead of letting
    // them live out.
    effects::releaseSlot(rt::particles(), self.slot1);
}
void partEnd2(rt::Instance& self) {
    effects::releaseSlot(rt::particles(), self.slot2);
}
bool slot1Open(const rt::Instance& self) {
    return effects::slotLive(rt::particles(), self.slot1);
}
bool slot2Open(const rt::Instance& self) {
    return effects::slotLive(rt::particles(), self.slot2);
}

// --- the presets that are one row of the table each

// clang-format off
// Presets emitting at their caller.
#define EFFECTS_SELF_PRESETS(X)                                                                          \
    X(partSquare, part_square) X(partCircle, part_circle) X(partCircleGreen, part_circle_green) X(partCircleMad, part_circle_mad) X(partCircleBig, part_circle_big)             \
    X(partBigSquare, part_big_square) X(partTriangle, part_triangle) X(partTriangleBig, part_triangle_big) X(partDiamond, part_diamond) X(partCircleWall, part_circle_wall)         \
    X(partWall, part_wall) X(partBomb, part_bomb) X(partBombBig, part_bomb_big) X(partShopBuy, part_shop_buy) X(partPencilBuy, part_pencil_buy) X(partSquareEnd, part_square_end)    \
    X(partBigSquareEnd, part_big_square_end) X(partCircleEnd, part_circle_end) X(partCircleMadEnd, part_circle_mad_end) X(partCircleBigEnd, part_circle_big_end)              \
    X(partTriangleEnd, part_triangle_end) X(partDiamondEnd, part_diamond_end) X(partTriangleBigEnd, part_triangle_big_end) X(partMascotSquareEnd, part_mascot_square_end)          \
    X(partMascotCircleEnd, part_mascot_circle_end) X(partMascotTriangleEnd, part_mascot_triangle_end) X(partMascotBigSquareEnd, part_mascot_big_square_end)                  \
    X(partMascotMadCircleEnd, part_mascot_mad_circle_end) X(partBonus1, part_bonus_1) X(partBonus2, part_bonus_2) X(partBonus5, part_bonus_5) X(partBonus10, part_bonus_10)       \
    X(partBonusGalaxy, part_bonus_galaxy) X(partBonusStinky, part_bonus_stinky) X(partBonusGravityStar, part_bonus_gravity_star) X(partBonusCombo, part_bonus_combo)             \
    X(partBonusBuilder, part_bonus_builder) X(partMystery, part_mystery) X(partMenu, part_menu) X(partIntro, part_intro) X(partTutorialStory, part_tutorial_story)              \
    X(partMapEnd, part_map_end) X(partGravity, part_gravity) X(partGalaxy, part_galaxy) X(partFreeze, part_freeze) X(partStinky, part_stinky) X(partStars, part_stars)           \
    X(partArch, part_arch) X(partCristal, part_cristal) X(partEye, part_eye) X(partMagnetron, part_magnetron) X(partGravitron, part_gravitron) X(partWtyczka, part_wtyczka)         \
    X(partElectron, part_electron) X(partLaser, part_laser) X(partCanonBall, part_canon_ball) X(partPortalOut, part_portal_out) X(partPortalIn, part_portal_in)               \
    X(partWhiteHole, part_white_hole) X(partTap, part_tap) X(partFireLight, part_fire_light) X(partMenuBuy, part_menu_buy)

// Presets emitting around a point they are given.
#define EFFECTS_POINT_PRESETS(X)                                                                         \
    X(partWallCrush, part_wall_crush) X(partWtyczkaExt, part_wtyczka_ext) X(partLittleFire, part_little_fire) X(partFlame, part_flame) X(partFlameThrower, part_flame_thrower)       \
    X(partBigFire, part_big_fire) X(partBlueFire, part_blue_fire)
// clang-format on

// Each preset is a function under its camelCase name and a table row under the game's own name.
#define EFFECTS_DEFINE_SELF(fn, name)   \
    void fn(rt::Instance& self) {       \
        effects::runNamed(self, #name); \
    }
// #name turns the second macro argument into the lookup string, so it must match the table row's
// name exactly: X(partFlame, part_flame) defines partFlame, which looks up "part_flame".
#define EFFECTS_DEFINE_POINT(fn, name)                  \
    void fn(rt::Instance& self, double x, double y) {   \
        effects::runNamed(self, #name, rt::Vec2{x, y}); \
    }
// The same two lists also fill kNamed below, so an entry added to a list gets both its function
// and its lookup by name.
EFFECTS_SELF_PRESETS(EFFECTS_DEFINE_SELF)
EFFECTS_POINT_PRESETS(EFFECTS_DEFINE_POINT)
#undef EFFECTS_DEFINE_SELF
#undef EFFECTS_DEFINE_POINT

// --- presets of their own form

void partFlyingSquares(rt::Instance& self) {
    // Kept out of the lists because it runs two rows of one name, one for each slot, where
    // runNamed would find only the first.
    effects::flyingSquares(effects::currentContext(), self);
}
void partMapNumber(rt::Instance& self) {
    // Replaces the handles in slot1 at each call on an open slot, so copies taken earlier no
    // longer name the slot's current set.
    effects::mapNumber(effects::currentContext(), self);
}

// --- by name, for the development kind

namespace effects {

namespace {

struct NamedPreset {
    std::string_view name;
    PresetFn fn;
};

#define EFFECTS_ENTRY_SELF(fn, name) NamedPreset{#name, &game::fn},
// PresetFn takes only the instance, so a lambda supplies its position as the point; it captures
// nothing, which lets it convert to a plain function pointer.
#define EFFECTS_ENTRY_POINT(fn, name) NamedPreset{#name, [](rt::Instance& i) { game::fn(i, i.x, i.y); }},
const NamedPreset kNamed[] = {
    EFFECTS_SELF_PRESETS(EFFECTS_ENTRY_SELF) EFFECTS_POINT_PRESETS(EFFECTS_ENTRY_POINT)
        NamedPreset{"part_flying_squares", &game::partFlyingSquares},
    NamedPreset{"part_map_number", &game::partMapNumber},
};
#undef EFFECTS_ENTRY_SELF
#undef EFFECTS_ENTRY_POINT

}  // namespace

// A linear search for an exact match on the underscore name, not the camelCase function name.
PresetFn presetFunction(std::string_view name) {
    for (const NamedPreset& n : kNamed)
        if (n.name == name) return n.fn;
    return nullptr;
}

std::span<const std::string_view> presetFunctionNames() {
    // Built on the first call and never changed afterwards, so the returned span stays valid; the
    // views point at string literals. The order is that of kNamed.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> v;
        for (const NamedPreset& n : kNamed) v.push_back(n.name);
        return v;
    }();
    return names;
}

}  // namespace effects

}  // namespace game
