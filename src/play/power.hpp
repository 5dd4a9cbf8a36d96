#pragma once
// The finger power: while the first finger is held, the nearest instances of a kind get an impulse
// at the touch point, away from the finger (push sign) or toward it (pull sign), up to ten of them
// with the many sign or only the nearest with the single sign, each only while its bounding box is
// less than 110 px from the pointer's. Also the pointer `mouse`, the four signs and `pull_circle`.
#include "platform/runtime/game.hpp"

namespace game {

// Reach of the power: the gap from a body's box to the pointer's box, strictly below.
inline constexpr double kPowerReach = 110;

// One frame of the finger power on a kind or family. The push impulse is push / 2, the pull
// impulse the whole pull strength. Nothing moves while `can_move` is not 1.
void powerControl(rt::KindRef kind, double push, double pull);
// The rope leech's variant: the four nearest only, and no `can_move` gate.
void powerControlLinka(rt::KindRef kind, double push, double pull);
// At the second finger's point (direction and point of application); the rest as powerControl.
void powerControl2(rt::KindRef kind, double push, double pull);

// `mouse`: follows the touch point; a tap burst on each press and every 30 held frames under the
// pull sign.
struct Pointer : rt::Instance {
    double efekt_time = 0;
    void onCreate() override;
    void onStep() override;
    void onRoomEnd() override;
};

// `pull_sign`, `push_sign`, `many`, `single`: a press turns the sign into the other of its pair, in
// place, without running any handler.
struct Sign : rt::Instance {
    explicit Sign(rt::KindName other) : otherKind(other) {}
    rt::KindName otherKind;
    void onCreate() override;
    void onPress() override;
};

// `pull_circle`: made by a hold on the controller; pulls the shapes away from the second finger.
struct PullCircle : rt::Instance {
    void onStep() override;
};

void registerPower(rt::Registry& r);

}  // namespace game
