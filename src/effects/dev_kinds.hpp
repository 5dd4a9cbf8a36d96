#pragma once
// Development kind for fixture rooms (rooms/dev/effects_*.json), not part of the game: fires one
// preset by name on a timer and labels itself, so every burst can be looked at side by side.
#include <string>

#include "platform/runtime/game.hpp"

namespace game {

// `dev_effects`: fields `preset` (a preset's game name, or drawLightning / drawRope to show
// those routines toward a point `reach` pixels to its right) and `every` (frames between calls;
// 1 runs it every frame, as most callers of the fires and motes do).
struct DevEffects : rt::Instance {
    std::string preset;
    double every = 30;
    double reach = 160;
    bool reported = false;
    void onCreate() override;
    void onTimer0() override;
    void onDraw() override;
    void onRoomEnd() override;
    static void declare(rt::KindDecl<DevEffects>& k) {
        k.field("preset", &DevEffects::preset)
            .field("every", &DevEffects::every)
            .field("reach", &DevEffects::reach);
    }
};

void registerEffectsDevKinds(rt::Registry& r);

}  // namespace game
