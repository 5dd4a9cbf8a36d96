#pragma once
// The level controller `control`, one in every level room: it resets the level, creates the
// furniture, applies the finger power through the power lock, runs the level clock, the idle
// counter, the tap count, the combo windows and the trinity, spawns the random bonuses and the
// mascots, and starts the score board when no shape is left. The mode and tutorial controllers are
// the same controller with other parameters, so every point that varies is a field of
// ControlParams.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/game.hpp"

namespace game {

// One call of the finger power: a kind or family and its two strengths. `plugged` -1: always;
// 0 or 1: only while the game-wide `plugged` has that value (the two leech plugs).
struct PowerCall {
    rt::KindName kind;
    double push = 20, pull = 20;
    int plugged = -1;
};
struct PowerRow {
    const char* lock;
    std::vector<PowerCall> calls;
};

// A mascot spawn row: while any trigger exists and no mascot of the kind does, one is created.
struct MascotSpawnRow {
    std::vector<rt::KindName> triggers;
    rt::KindName mascot;
    rt::Vec2 at;
};

struct ControlParams {
    int roomSpeed = 60;
    // The furniture made at creation.
    struct Furniture {
        bool banner = true, startVeil = true, caption = true, cheat = true, pointer = true,
             optionsButton = true, pullSign = true, manySign = true, music = true, shakeKeeper = true;
        rt::Vec2 optionsAt{75, 42}, pullSignAt{30, 110}, manySignAt{95, 110};
    } furniture;
    bool resetPlugged = true;  // `plugged` among the flags reset at creation
    std::vector<PowerRow> powerTable;
    bool countTaps = true;               // first-finger presses while no score board exists
    bool countDoubleTaps = false;        // the level controller never raises `double_tap`
    bool idleCounter = true;             // advances and gates the spawn schedule
    std::vector<rt::KindName> endKinds;  // the level ends when none of these exists
    bool endsOnShapes = true;            // false: the controller ends the run by a rule of its own
    bool levelClock = true;
    bool combos = true;  // the combo windows and the trinity
    bool spawns = true;  // the random-bonus spawn schedule
    std::vector<MascotSpawnRow> mascots;
    bool mascotsEveryFrame = true;
    rt::Vec2 scoreLine{840, 740};
    bool pullCircleHold = true;   // a hold on the controller makes `pull_circle`
    bool roomStartWork = true;    // the level label at room start
    bool flushAtRoomEnd = false;  // drawing textures dropped at room end instead of at room start
    bool backOpensPause = true;

    // The values of the level controller.
    static const ControlParams& level();
};

// The score board's start counts (`squares`, `circles` ...): the shapes that exist now.
void takeStartCounts();

// The background picture for a BACKGROUND/MAPS value; nothing for an unknown one (the room's own
// picture stays).
std::optional<int> backgroundForMaps(const std::string& maps);

struct Control : rt::Instance {
    explicit Control(const ControlParams* p) : params(p) {}
    const ControlParams* params;

    double czas = 0;             // frames toward the next second of the level clock
    double level_timer = 0;      // idle counter: frames since the finger was last held
    double bonus_counter = 0;    // galaxy `bonus_maker`
    double bonus_counter_0 = 0;  // `stinky`
    double bonus_counter2 = 0;   // `gravity_star`
    double bonus_counter3 = 0;   // builder pieces `black1` .. `black4`
    double bonus_counter4 = 0;   // `suprise`
    double bonus_counter5 = 0;   // `cristal`
    std::string mapa;            // BACKGROUND/MAPS as read at creation

    void onCreate() override;
    void onStep() override;
    void onHold() override;
    void onRoomStart() override;
    void onRoomEnd() override;
    void onDraw() override;
    void onBackPress() override;

    // The frame steps, each on its own, for the variants.
    void applyPower();
    void levelClock();
    void endTest();
    void combos();
    void spawnSchedule();
    void mascots();

private:
    bool randomPoint(rt::Vec2& p, bool offWalls);
    void spawnRow(double& counter, bool condition, int period, int bound, const std::function<void()>& make);
};

void registerControl(rt::Registry& r);

}  // namespace game
