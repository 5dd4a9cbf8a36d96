#pragma once
// The gear lifts: a builder, fixed in place, makes a wheel with two handles and a lift that slides
// along one axis, and gears the wheel's turn to the lift's travel. The finger pushes or pulls the
// handles. Also the test beam on its slider, which the level data may place.
#include "platform/physics/physics.hpp"
#include "platform/runtime/game.hpp"

namespace game {

inline constexpr double kHandleArm = 75;  // the handles' distance from the wheel's centre
inline constexpr double kGearRatio = 2;
inline constexpr double kHandleReach = 50;  // the finger marker's reach to a handle
inline constexpr double kHandleImpulse = 20;
inline constexpr double kLiftHum = 0.2;  // px a frame above which the vertical lift hums

// `dzwigar` (vertical lift) and `wypadnia` (horizontal lift): what each builds and along which axis.
struct GearLiftRow {
    rt::KindName builder;
    rt::KindName wheel;
    rt::KindName lift;
    rt::KindName startMarker;
    rt::Vec2 axis;
};

struct GearLiftBuilder : rt::Instance {
    explicit GearLiftBuilder(const GearLiftRow* r) : row(r) {}
    const GearLiftRow* row;
    rt::JointH spin;   // builder - wheel
    rt::JointH slide;  // builder - lift
    rt::JointH gear;   // couples the two; it goes before either of them

    void onCreate() override;
};

// `zebatka`, `wypadnia_zebatka`: the wheels; the horizontal lift's wheel starts unturned.
struct Wheel : rt::Instance {
    explicit Wheel(bool unturned) : startsUnturned(unturned) {}
    bool startsUnturned;
    void onCreate() override;
};

// `podnosnik`, `wypadnia_podnosnik`: the lifts; only the vertical one hums as it travels.
struct Lift : rt::Instance {
    explicit Lift(bool hums) : hums(hums) {}
    bool hums;
    void onCreate() override;
    void onStep() override;
};

// `kwadrat`: a handle; the finger pushes it away or pulls it in while no mascot locks the power.
struct Handle : rt::Instance {
    void onStep() override;
};

// Where a lift starts.
struct LiftMarker : rt::Instance {};

// `slider_test` and its beam `bela`, which jumps up when a movable body touches it.
struct SliderTest : rt::Instance {
    rt::JointH slide;
    void onCreate() override;
};
struct Beam : rt::Instance {
    void bump(rt::Instance& body);
};

void registerGearLifts(rt::Registry& r);

}  // namespace game
