#pragma once
// The bugs defence: red bugs, and now and then a predator, drop from above the screen; the player
// steers the defended mascot sideways, away from them, for 90 seconds. Then the mascot leaves and
// the score board opens with a GOD pop-up; the frozen bugs left are the mode's result.
#include "modes/board_builder.hpp"
#include "play/control.hpp"

namespace game {

struct BugDefenderController : Control {
    BugDefenderController();
    double counter = 0;  // frames toward the next second of the defence
    double seconds = 0;  // whole seconds of the defence; it counts on after 90
    double end = 0;      // 1 from the 90th second
    int smallWalls = 0, bigWalls = 0, longWalls = 0;
    void onCreate() override;
    void onStep() override;
    void onDraw() override;
    void onTimer0() override;  // a drop, and the next one armed
    void onTimer1() override;  // the shelter walls
};

// `defender_mascot`: follows the finger's last x with a sideways force; a bug or the predator that
// touches it loses the run.
struct DefenderMascot : rt::Instance {
    void onCreate() override;
    void onStep() override;
    void caught(rt::Instance& creature);
};

// `defender_opis`: the mascot's speech bubble, gone at the first touch or after three seconds.
struct DefenderBubble : rt::Instance {
    void onCreate() override;
    void onStep() override;
    void onTimer0() override;
    void onDraw() override;
};

inline constexpr int kDefenceSeconds = 90;
inline constexpr Area kShelterArea{161, 800, 160, 320};
inline constexpr Area kDropArea{30, 950, -60, -30};
inline constexpr int kPredatorOdds = 90;  // a drop brings a predator when 0 .. 90 gives 1
inline constexpr int kDropGapMax = 90;
inline constexpr double kDefenderForce = 10;
inline constexpr int kBubbleFrames = 180;

void registerBugsDefence(rt::Registry& r);

}  // namespace game
