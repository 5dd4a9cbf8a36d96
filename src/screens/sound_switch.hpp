#pragma once
// The sound switch `fx_button` and `menu_music`, which loads the switch's flag, sets the master gain
// and plays the main menu's music through the menu rooms.
#include <string_view>

#include "platform/runtime/game.hpp"

namespace game {

// SOUNDS/FX into `fx`: 0 turns sound off, anything else (a missing key, 1, a damaged value) on.
void loadSoundSwitch();
// The rooms through which the menu music plays on: the main menu, the maps, chapters, shop, trophies.
bool isMenuRoom(std::string_view room);

struct FxButton : rt::Instance {  // `fx_button`: frame 0 shows on, frame 1 off
    bool showsOn() const;
    void onCreate() override;
    void onPress() override;    // writes the flipped flag to the file
    void onRelease() override;  // flips the shown state and the flag
    void onEndStep() override;  // leaves with the menu's play button or the panel's continue button
};

struct MenuMusic : rt::Instance {  // `menu_music`
    void onCreate() override;
    void onStep() override;
    void onDraw() override {}
};

void registerSoundSwitch(rt::Registry& r);

}  // namespace game
