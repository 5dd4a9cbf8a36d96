// Where presets leave the plain pattern of "configure the slot, then burst": colours picked at each
// call or for each particle, counts below one, the stream of the purchase buttons, the map number's
// own set per call and the score board's squares on both slots.
#include "effects/preset_def.hpp"

namespace game::effects {

void applyColour(const PresetContext& ctx, rt::TypeH pt, const ColourSpec& spec) {
    rt::ParticleWorld& pw = ctx.particles;
    auto pick = [&]() -> rt::Colour {
        if (spec.choiceCount <= 0) return rt::Colour::White;
        return spec.choices[static_cast<size_t>(ctx.rng.irandom(0, spec.choiceCount - 1))];
    };
    switch (spec.use) {
        case ColourUse::Fixed:
            if (spec.count == 3)
                pw.setColour(pt, spec.fixed[0], spec.fixed[1], spec.fixed[2]);
            else
                pw.setColour(pt, spec.fixed[0]);
            return;
        case ColourUse::PerCallOne:
            pw.setColour(pt, pick());
            return;
        case ColourUse::PerCallThroughout: {
            rt::Colour c = pick();
            pw.setColour(pt, c, c, c);
            return;
        }
        case ColourUse::PerCallMiddle:
            pw.setColour(pt, spec.fixed[0], pick(), spec.fixed[2]);
            return;
        case ColourUse::PerParticle:
            // Each particle its own hue and saturation, at full brightness.
            pw.setColourHsv(pt, 0, 255, 0, 255, 255, 255);
            return;
    }
}

void emitParticles(const PresetContext& ctx, const rt::EffectSlot& slot, const PresetDef& def) {
    rt::ParticleWorld& pw = ctx.particles;
    if (def.emit == Emit::Stream) {
        // The emitter has one stream: calling again every frame keeps the same flow, never adds one.
        pw.stream(slot.ps, slot.pe, slot.pt, def.count);
        return;
    }
    // A count of 0.7 gives no particle or one: floor(n), plus one with probability frac(n).
    pw.burst(slot.ps, slot.pe, slot.pt, def.count);
}

void mapNumber(const PresetContext& ctx, rt::InstanceCore& inst) {
    static const PresetDef* def = findPreset("part_map_number");
    rt::ParticleWorld& pw = ctx.particles;
    rt::EffectSlot& slot = inst.slot1;
    if (!def || !slotLive(pw, slot)) return;
    // The set in place lives on until its last particle has died (the one opened at creation has
    // none and goes at once); its type can go now, since particles keep a copy of their settings.
    pw.destroyType(slot.pt);
    if (pw.particleCount(slot.ps) == 0)
        pw.destroySystem(slot.ps);
    else
        pw.destroyWhenEmpty(slot.ps);
    slot = {};
    openSlot(pw, slot);
    runPreset(ctx, inst, *def);
}

void flyingSquares(const PresetContext& ctx, rt::InstanceCore& inst) {
    static const PresetDef* squares = findPreset("part_flying_squares", 1);
    static const PresetDef* circles = findPreset("part_flying_squares", 2);
    if (squares) runPreset(ctx, inst, *squares);
    if (circles) runPreset(ctx, inst, *circles);
}

}  // namespace game::effects
