#pragma once
// The end-of-game screen `room_end`: the caption alone, then after the first release the caption
// and the sign; the second release leaves for the main menu.
#include "platform/runtime/game.hpp"

namespace game {

struct EndGame1 : rt::Instance {  // `end_game1`: the caption "CONGRATULATIONS!!!"
    void onCreate() override;
    void onStep() override;
    void onRoomEnd() override;
    void onDraw() override;
};

struct EndGame3 : rt::Instance {  // `end_game3`: the sign "NEW LEVELS SOON!"
    int bornFrame = 0;            // the release that made it does not leave
    bool left = false;
    void onCreate() override;
    void onStep() override;
    void onDraw() override;
};

void registerEndScreen(rt::Registry& r);

}  // namespace game
