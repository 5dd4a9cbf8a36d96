#pragma once
// The main menu `menu`: its buttons (each underlines itself and acts 10 frames later), the three
// paper decorations, and the physics toy `main_menu_controller`, which drops shapes into the room
// and lets the held finger push the nearest one about.
#include <deque>
#include <string>
#include <vector>

#include "platform/runtime/game.hpp"

namespace game {

// What a main-menu button looks like, which event triggers it and where it leads.
struct MenuButtonRow {
    rt::KindName kind;
    double xscale, yscale;
    double frameSpeed;  // below 0: the picture's default
    bool onRelease;     // acts on the release on it, else on the press
    double underlineXscale;
    const char* room;
};

struct MainMenuButton : rt::Instance {
    explicit MainMenuButton(const MenuButtonRow* s) : row(s) {}
    const MenuButtonRow* row;
    void onCreate() override;
    void onPress() override;
    void onRelease() override;
    void onTimer0() override;
};

// `play_button`: to the chapters screen. It also keeps the menu's quit button and sound switch,
// ends the game on the back key and drops the loaded textures when the menu ends.
struct PlayButton : MainMenuButton {
    using MainMenuButton::MainMenuButton;
    void onBackPress() override;
    void onRoomEnd() override;
};

// `shop_napis`: to the shop; the back key leads to the main menu (a game end on the same key wins).
struct ShopNapis : MainMenuButton {
    using MainMenuButton::MainMenuButton;
    void onBackPress() override;
};

struct BonusButton : rt::Instance {  // `bonus_button`: straight to `room_random`, no underline
    void onCreate() override;
    void onPress() override;
};

// The toy: the first shape after 30 seconds, then one every 60 frames at the toy's place. At most
// kMaxShapes of its shapes stand in the room: the oldest goes before a new one drops.
struct MainMenuController : rt::Instance {
    static constexpr int kFirstDropSeconds = 30;
    static constexpr int kDropEvery = 60;
    static constexpr size_t kMaxShapes = 150;
    static constexpr double kPushReach = 150;  // gap from the shape's box to the pointer's
    static constexpr double kPushImpulse = 30;

    std::deque<rt::InstanceRef> dropped;  // its shapes, oldest first

    void onCreate() override;
    void onTimer0() override;
    void onStep() override;
    void onGameStart() override;
    void onDraw() override {}
};

// The push on a shape from a touch point: 30 along the line from the finger to the shape's origin,
// toward +x when the finger stands exactly on it.
rt::Vec2 toyPush(rt::Vec2 touch, rt::Vec2 shape);

// `menu_square`, `menu_tirangle`, `menu_circle`: a picture drawn at creation, animation 0.2.
struct MenuDecoration : rt::Instance {
    explicit MenuDecoration(std::vector<std::string> pictures) : looks(std::move(pictures)) {}
    std::vector<std::string> looks;
    void onCreate() override;
    void takeLook(const std::string& picture);
};
// `menu_circle` takes its first picture while SOUNDS/MUSIC is 1 (the default), else one of the others.
struct MenuCircle : MenuDecoration {
    using MenuDecoration::MenuDecoration;
    void onCreate() override;
};

void registerMainMenu(rt::Registry& r);

}  // namespace game
