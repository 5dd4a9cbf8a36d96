#pragma once
// Electricity: the battery `lighting`, a coil that pins the nearest movable body with lightning,
// kills red bugs that stay near it and fails for eight seconds when crowded or drained; the
// accumulator, charged through a leech that joins it to the battery; the electric machines that the
// charged accumulator drives along their track; and the light bulb that breaks at the first knock
// and leaves the level dark. The leech plugs raise `elektro1` and `elektro2` (a plug on the battery
// is live); everything here reads those flags.
#include <array>
#include <string>
#include <vector>

#include "electric/electric_kit.hpp"

namespace game {

inline constexpr double kBatteryReach = 60;       // px: bodies and red bugs it strikes
inline constexpr double kBatteryStoneReach = 50;  // px: a stoned shape this near takes the bolts
inline constexpr int kBatteryBodies = 7;
inline constexpr int kBatteryOffFrames = 480;   // a failure lasts 8 s
inline constexpr int kBatteryBugKill = 20;      // frames near it that kill a red bug
inline constexpr double kBatteryOverload = 12;  // power once a seventh body is struck
inline constexpr int kBatteryCrowd = 5;         // more shapes than this overload it
inline constexpr double kMachineStep = 0.5;     // px a frame while the accumulator is charged
inline constexpr int kMachineLooks = 4;

// `lighting`: the battery, "on" or "off".
struct Battery : rt::Instance {
    std::string machine = "on";
    double power = 0;
    double off_counter = 0;  // frames spent off
    double bug_counter = 0;  // frames a red bug spent near it, kept until a kill
    std::array<rt::InstanceRef, kBatteryBodies> bodies{};
    rt::InstanceRef bug, stoned;
    std::vector<electric::Bolt> bolts;  // decided each frame, thrown by the draw handler

    bool on() const { return machine == "on"; }
    void onCreate() override;
    void onBeginStep() override;  // targets, state, pinning, the bug kill
    void onStep() override;       // shakes; what the bolts strike
    void onDraw() override;
    void onRoomEnd() override;

private:
    void chooseTargets();
    void turnOff() { machine = "off"; }
    void strike();  // pins or releases the nearest body, counts and kills red bugs
};

// `akumulator`: charged (`elektro` 1) while a leech joins it to the battery.
struct Accumulator : rt::Instance {
    double elektro = 0;
    void onCreate() override;
    void onStep() override;
};
// Whether the first accumulator is charged; no accumulator: never.
bool accumulatorCharged();

// `elektro_machine`: moves 0.5 px a frame in its placed direction while the accumulator is charged,
// until it reaches a stop marker.
struct ElectroMachine : rt::Instance {
    double kierunek_x = 0, kierunek_y = 0;
    void onCreate() override;
    void onStep() override;
    void collideOnly(rt::Instance&) {}
};

// `elektro_machine_stoper`: where a machine stops; a marker.
struct MachineStop : rt::Instance {};

// `zarowka`: the light bulb, intact (1) or broken (0).
struct Bulb : rt::Instance {
    double intact = 1;
    void onCreate() override;
    void knock(rt::Instance& other);
};

void registerBattery(rt::Registry& r);

}  // namespace game
