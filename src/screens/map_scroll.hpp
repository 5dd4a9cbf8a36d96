#pragma once
// The level maps scroll under the finger: `mouse_view` brings the view near the furthest milestone
// reached (the first focus), `view_control` drags the view within the room, and the back arrows
// `prv` and `prv_menu` keep one place on the screen.
#include <optional>
#include <string_view>

#include "platform/runtime/game.hpp"

namespace game {

struct MouseView : rt::Instance {  // `mouse_view`: lives ten frames
    void onCreate() override;
    void onTimer0() override;  // the first frame: every button has its final frame
    void onTimer1() override;  // the tenth: let the view go
    void onDraw() override {}
};

struct ViewControl : rt::Instance {  // `view_control`
    double dragging = 0;
    double drag_x = 0, drag_y = 0;  // the map point the finger holds
    void onGlobalPress() override;
    void onGlobalRelease() override;
    void onStep() override;
    void onDraw() override {}
};

struct Prv : rt::Instance {  // `prv`: back to the chapters screen
    void onStep() override;
    void onRelease() override;
};
struct PrvMenu : Prv {  // `prv_menu`: back to the main menu
    void onRelease() override;
};

// The first focus point of a map: the first row of the map's table whose milestone button shows
// open, at its target button plus the row's offset. None when no row holds or the room is no map.
std::optional<rt::Vec2> firstFocus(std::string_view room);

// The view's top-left edge that keeps the grabbed map point under the finger, clamped to the room
// (an axis on which the room is smaller than the view stays at 0).
rt::Vec2 dragView(rt::Vec2 grab, rt::Vec2 fingerRoom, rt::Vec2 viewPos, rt::Vec2 viewSize, rt::Vec2 roomSize);

void registerMapScroll(rt::Registry& r);

}  // namespace game
