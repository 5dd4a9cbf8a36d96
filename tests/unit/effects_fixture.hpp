#pragma once
// Shared by the preset tests: the game's pictures, and a particle world with one caller whose two
// slots are open.
#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/preset_def.hpp"
#include "platform/gfx/sprites.hpp"

namespace game::effects::test {

// The game's pictures, so the presets' picture names turn into ids as in play.
inline const rt::SpriteSet& gameSprites() {
    static const rt::SpriteSet set = [] {
        rt::SpriteSet s;
        std::vector<std::string> errors;
        s.load(std::string(GAME_SOURCE_DIR) + "/assets/sprites.json", errors);
        // Only the particle pictures are ours to answer for here.
        for (const auto& e : errors)
            if (e.find("spr_part_") != std::string::npos) ADD_FAILURE() << e;
        return s;
    }();
    return set;
}

struct PresetWorld : ::testing::Test {
    rt::Rng rng{11};
    rt::ParticleWorld pw{rng};
    std::vector<std::string> logs;
    PresetContext ctx{pw, rng, &gameSprites(), [this](const std::string& l) { logs.push_back(l); }};
    rt::Instance inst;

    void SetUp() override {
        inst.x = 500;
        inst.y = 400;
        openSlot(pw, inst.slot1);
        openSlot(pw, inst.slot2);
    }
    const PresetDef& row(std::string_view name, int slot = 1) {
        const PresetDef* d = findPreset(name, slot);
        if (!d) throw std::runtime_error("no row for " + std::string(name));
        return *d;
    }
    rt::EffectSlot& slotOf(const PresetDef& d) { return d.slot == 2 ? inst.slot2 : inst.slot1; }
    std::span<const rt::Particle> particles(const rt::EffectSlot& s) { return pw.particles(s.ps); }
};

}  // namespace game::effects::test
