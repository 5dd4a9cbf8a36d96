#pragma once
// Placed kinds that no code creates: the two room-stepping arrows, which live for two seconds, and
// the per-level score list and total-score line read from the save file's "Score" section.
#include <array>

#include "platform/runtime/game.hpp"

namespace game {

// `prev_room_arrow` (step -1) and `next_room_arrow` (step +1). In the first and the last room of
// the room order a press does nothing.
struct RoomArrow : rt::Instance {
    explicit RoomArrow(int s) : step(s) {}
    int step;
    void onCreate() override;
    void onTimer0() override;
    void onBackHold() override;
    void onPress() override;
};

struct HighScore : rt::Instance {  // `high_score`: "Level_k:  value" for k = 1 .. 54
    static constexpr int kLines = 54;
    std::array<double, kLines> scores{};
    void onCreate() override;
    void onDraw() override;
};

struct AllScore : rt::Instance {  // `all_score`: "YOUR SCORE: value", read anew at each drawing
    void onDraw() override {}
    void onDrawGui() override;
};

void registerMenusPlaced(rt::Registry& r);

}  // namespace game
