#pragma once
// The shake keeper; the shake request itself is a service (common/services.hpp).
#include "common/services.hpp"
#include "platform/runtime/game.hpp"

namespace game {

// `screen_shake_keeper`: puts view 0 back at (0, 0) in every frame without a pending request.
struct ScreenShakeKeeper : rt::Instance {
    void onCreate() override;
    void onStep() override;
    void onDraw() override {}
};

void registerShake(rt::Registry& r);

}  // namespace game
