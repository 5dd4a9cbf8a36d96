/*
 * Fires a named effect repeatedly so it can be watched in a room. onCreate starts both particle
 * slots and arms the timer; onTimer0 looks the preset up by name and re-arms itself, while onDraw
 * handles the two routines that have to be redrawn each frame. onRoomEnd ends what onCreate
 * started.
 */
#include "effects/dev_kinds.hpp"

#include <algorithm>

#include "common/kinds.hpp"
#include "common/services.hpp"
#include "effects/palette.hpp"
#include "effects/preset_def.hpp"

namespace game {

void DevEffects::onCreate() {
    partStart(*this);
    partStart2(*this);
    timer[0] = 1;
}

void DevEffects::onTimer0() {
    // The cast drops the fraction and max keeps the delay at one frame or more: 2.9 gives 2, and
    // 0.5 gives 1.
    timer[0] = std::max(1, static_cast<int>(every));
    if (preset == "draw_lightning" || preset == "draw_rope") return;
    if (effects::PresetFn fn = effects::presetFunction(preset)) {
        fn(*this);
    } else if (!reported) {
        // An unknown name is logged once, although the timer keeps running.
        reported = true;
        rt::game().log("dev_effects at (" + std::to_string(x) + ", " + std::to_string(y) +
                       "): no preset named '" + preset + "'");
    }
}

void DevEffects::onDraw() {
    rt::Draw& d = rt::draw();
    if (preset == "draw_lightning") {
        using namespace effects::palette;
        // The bolts take their colour from the draw state, so it is set for them and then put
        // back.
        rt::Colour keep = d.colour();
        d.setColour(rt::rng(rt::RngStream::looks).choose({blue, navy, aqua}));
        for (int i = 0; i < 3; ++i) drawLightning(x, y, x + reach, y, 5, 15, 3, 20);
        d.setColour(keep);
    } else if (preset == "draw_rope") {
        drawRope(x, y, x + reach, y + reach / 4, "spr_part_wall");
    }
    rt::TextStyle label;
    label.xs = label.ys = 0.36;
    d.text("font0", preset, x - 40, y + 38, label);
}

void DevEffects::onRoomEnd() {
    partEnd(*this);
    partEnd2(*this);
}

void PartTester::onRoomEnd() {
    partEnd(*this);
}

void registerEffectsDevKinds(rt::Registry& r) {
    rt::KindData unseen;
    unseen.visible = false;
    r.kind<PartTester>(kind::part_tester).data(unseen);
    rt::KindData data;
    data.sprite = "fx_ring";  // a marker where it stands; its own picture is never drawn
    data.hasMask = true;
    data.mask.type = rt::MaskShape::Type::None;
    r.kind<DevEffects>(kind::dev_effects)
        .data(data)
        .field("preset", &DevEffects::preset)
        .field("every", &DevEffects::every)
        .field("reach", &DevEffects::reach);
}

}  // namespace game
