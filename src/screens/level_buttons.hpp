#pragma once
// The 151 level buttons `O_L_0` .. `O_L_150` on the five level maps, one class registered in a loop,
// and their family `level_parent`, which gives every button its click.
#include "platform/runtime/game.hpp"

namespace game {

struct LevelParent : rt::Instance {  // `level_parent`
    void onPress() override;         // the click, on an open button with sound on
    void onRoomEnd() override;       // the maps are picture-heavy: give the textures back
};

struct LevelButton : LevelParent {  // `O_L_<number>`
    explicit LevelButton(int n) : number(n) {}
    int number;
    double unlocked = 0;  // 1 once the level's room has been started
    bool open() const;
    void onCreate() override;
    void onRelease() override;
    void onDraw() override;  // the picture, then the level's number on an open button
};

inline constexpr int kLastLevel = 150;

void registerLevelButtons(rt::Registry& r);

}  // namespace game
