#pragma once
// Kinds that try the effects out: the development kind for fixture rooms (rooms/dev/effects_*.json),
// not part of the game, which fires one preset by name on a timer and labels itself, so every burst
// can be looked at side by side; and the game's own slot tester `part_tester`.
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
};

// `part_tester`: opens no slot, and at room end asks for the release of its first one, which
// then does nothing.
struct PartTester : rt::Instance {
    void onRoomEnd() override;
};

void registerEffectsDevKinds(rt::Registry& r);

}  // namespace game
