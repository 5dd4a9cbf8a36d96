#pragma once
// What frames a level on screen: the level label and the zooming caption, the white flash that
// opens a level and the white fade that leads on, the options button, the double-tap area, the
// level-lost overlay and the corner marker.
#include <string>

#include "platform/runtime/game.hpp"

namespace game {

// `map_number`: the room's name at the bottom left.
struct MapNumber : rt::Instance {
    void onDraw() override;
};

// `map_number_enter`: the level caption that grows from nothing and flies past, with its voice.
struct MapNumberEnter : rt::Instance {
    std::string sound;
    double size = 0.1;
    int growth = 0;  // growth frames so far: the size is a sum of tenths, so the frame count decides
    void onCreate() override;
    void onStep() override;
    void onDraw() override;
};

// `fade_out`: the white flash; while it lasts nothing else in the room runs.
struct FadeOut : rt::Instance {
    double alp = 2.5;
    void onCreate() override { alp = 2.5; }
    void onStep() override;
    void onDraw() override;
};

// `fade`: whitens the screen, then goes to the next room; the level goes on beneath it.
struct Fade : rt::Instance {
    double alp = 0;
    int frames = 0;
    void onCreate() override { alp = 0; }
    void onStep() override;
    void onDraw() override;
};

// `menu_maker`: the in-level options button.
struct MenuMaker : rt::Instance {
    void onCreate() override;
    void onRelease() override;
};

// `power_menu`: a double tap on it opens the pause panel; a press shows how.
struct PowerMenu : rt::Instance {
    double double_draw = 0, counter = 0;
    void onCreate() override;
    void onPress() override;
    void onDoubleTap() override;
    void onDraw() override;
};

// `fail`: the level-lost overlay; the room restarts after 60 frames.
struct Fail : rt::Instance {
    void onCreate() override;
    void onTimer0() override;
    void onDraw() override;
};

// `cheat`: a corner marker without behaviour.
struct Cheat : rt::Instance {
    void onCreate() override { xscale = yscale = 2; }
};

// Draws a full-screen veil of one colour through the global draw colour and opacity, and leaves
// them so (the level controller puts the opacity back when no veil is left).
void drawVeil(rt::Colour c, double alpha);

void registerHud(rt::Registry& r);

}  // namespace game
