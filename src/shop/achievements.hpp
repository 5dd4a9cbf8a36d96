#pragma once
// The achievement pop-ups the score board creates when a lifetime goal is first reached, their
// badge.
#include <string>

#include "platform/runtime/game.hpp"

namespace game {

struct AchievementPopup : rt::Instance {
    explicit AchievementPopup(std::string caption = "") : caption(std::move(caption)) {}
    std::string caption;
    int age = 0;
    double captionAlpha = 1;
    void onCreate() override;
    void onStep() override;
    void onDraw() override;
};

// `achievement`: the badge beside a pop-up: its sound, its sparkle, and a fade after 120 frames.
struct AchievementBadge : rt::Instance {
    int age = 0;
    void onCreate() override;
    void onStep() override;
};

void registerAchievements(rt::Registry& r);

}  // namespace game
