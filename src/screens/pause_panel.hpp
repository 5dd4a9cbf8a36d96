#pragma once
// The pause panel `game_options`: opening it freezes the room (every other instance, the physics
// world and the sounds) and puts up its buttons; each button underlines itself and acts 10 frames
// later. The quit button `exit_button` and the underline `podkresl1` serve the main menu as well.
#include <string>
#include <vector>

#include "platform/runtime/game.hpp"

namespace game {

// The sounds that the opening of the panel paused, in the order first paused. Continue resumes
// exactly these (a sound that was paused before stays paused); leaving the room through a panel
// button stops them, so no paused voice outlives its room.
using PausedSounds = std::vector<std::string>;

struct GameOptions : rt::Instance {  // `game_options`: no hit area, so no press reaches it
    void onCreate() override;
    void onStep() override;     // the panel's motes
    void onRoomEnd() override;  // releases its effect slot
};

struct Podkresl1 : rt::Instance {  // `podkresl1`: the underline stroke, gone at its animation's end
    void onCreate() override;
    void onAnimationEnd() override;
};

// The buttons that resume or leave the room keep the list of what the panel paused.
struct PanelButton : rt::Instance {
    PausedSounds panelPaused;
    void stopPanelPaused() const;
};

struct ContinueButton : PanelButton {  // `continue_button`: the panel is open while one exists
    void onCreate() override;
    void onPress() override;
    void onTimer0() override;  // everything runs again
};

struct ResetButton : rt::Instance {  // `reset`
    void onCreate() override;
    void onRelease() override;
    void onTimer0() override;
    void onStep() override;
};

struct PanelMenuButton : PanelButton {  // `menu_button`: back to the main menu
    void onCreate() override;
    void onRelease() override;
    void onTimer0() override;
    void onStep() override;
};

struct ExitButton : rt::Instance {  // `exit_button`: ends the game; the main menu's quit button too
    void onCreate() override;
    void onPress() override;
    void onTimer0() override;
    void onStep() override;
};

struct LevelChooseButton : PanelButton {  // `level_choose_button`: to the chapters screen
    void onCreate() override;
    void onPress() override;
    void onTimer0() override;
    void onStep() override;
};

// `help_button`: its timer 0 opens the bonus legend page over the frozen panel, a release anywhere
// sends the legend away, and its timer 1 brings the panel's buttons back.
struct HelpButton : rt::Instance {
    double ready = 1;  // 1: a release opens the legend; 0: the legend page is showing
    void onCreate() override;
    void onRelease() override;
    void onTimer0() override;
    void onTimer1() override;
    void onStep() override;
};

struct Arrow : rt::Instance {  // `arrow`: points at the panel's pencil counter while an offer shows
    void onCreate() override;
    void onStep() override;
};

// Where the panel puts each of its buttons (room coordinates of the level screen).
struct PanelPlace {
    rt::KindName kind;
    double x, y;
};
const std::vector<PanelPlace>& panelPlaces();

void registerPausePanel(rt::Registry& r);

}  // namespace game
