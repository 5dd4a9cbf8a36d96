#pragma once
// Switches and what they open: the ghost switch and its ghost walls, the gate switch and its switch
// gates, the speed gates, the one-kind blockers, and the colour switches with their colour walls.
// Kinds that differ only in values are one struct over a table of rows.
#include <string>

#include "common/globals.hpp"
#include "mechanisms/walls.hpp"
#include "platform/runtime/game.hpp"
#include "platform/util/colour.hpp"

namespace game {

// The game-wide state of a switch before any shape has touched it in this room.
inline constexpr const char* kSwitchUntouched = "none";

// What a switch does when one kind of shape touches it: the look it shows, the state it writes,
// its picture frame and the firework that marks a change.
struct SwitchSideRow {
    const char* look;   // the switch's own state text
    const char* state;  // the game-wide state it sets
    int frame;
    rt::Colour firework;
};

// `ghost_trigger`, `zbijak_trigger`: the game-wide state each sets, for a square and a triangle.
struct SwitchRow {
    rt::KindName name;
    std::string Globals::*state;
    SwitchSideRow square;
    SwitchSideRow triangle;
};

inline constexpr int kSwitchNeutralFrame = 2;

struct Switch : rt::Instance {
    explicit Switch(const SwitchRow* r) : row(r) {}
    const SwitchRow* row;
    std::string state;  // empty (neutral) or the look of the shape that touched it last

    void onCreate() override;
    void square(rt::Instance& shape);
    void triangle(rt::Instance& shape);
    // A shape resting on the switch writes the same state every frame; only a change sounds.
    void flip(const SwitchSideRow& side);
};

// `ghostwall1`, `ghostwall2`: the wall `map_false`, passable while the ghost switch holds one state
// and solid while it holds the other; while no shape has touched the switch it stays as it is.
struct GhostWallRow {
    rt::KindName name;
    const char* passableWhen;
    const char* solidWhen;
};

struct GhostWall : Wall {
    explicit GhostWall(const GhostWallRow* r);
    const GhostWallRow* ghost;

    void onStep() override;
    // Every room starts its walls solid: the state a switch left in another room does not carry over.
    void onRoomStart() override;
};

// The four forms of the switch gates: each turns into its other form when the gate switch holds
// the state that opens or closes it.
struct SwitchGateRow {
    rt::KindName name;
    rt::KindName other;
    const char* turnsWhen;
    int frame;  // 0 closed, 1 open
};

struct SwitchGate : rt::Instance {
    explicit SwitchGate(const SwitchGateRow* r) : row(r) {}
    const SwitchGateRow* row;

    void onCreate() override;
    void onStep() override;
    void onRoomStart() override;
};

// `speed_stoper` (open) and `speed_stoper_solid` (shut): a movable body that comes near slowly
// shuts the gate, one that comes near fast opens it.
struct SpeedGateRow {
    rt::KindName name;
    rt::KindName other;
    bool shutsForSlow;  // the open form: turns when the body is slower than the limit
};

inline constexpr double kSpeedGateReach = 40;
inline constexpr double kSpeedGateLimit = 8;

struct SpeedGate : rt::Instance {
    explicit SpeedGate(const SpeedGateRow* r) : row(r) {}
    const SpeedGateRow* row;

    void onCreate() override;
    void onStep() override;
};

// `bloker_kwadrat`, `bloker_kolo`, `bloker_triojkat`: stop one kind of shape only (their bodies
// collide with it alone), brighten and sound while one comes close.
struct BlockerRow {
    rt::KindName name;
    rt::KindName shape;
};

inline constexpr double kBlockerReach = 20;

struct Blocker : rt::Instance {
    explicit Blocker(const BlockerRow* r) : row(r) {}
    const BlockerRow* row;
    int sounded = 0;

    void onCreate() override;
    void onStep() override;
};

// `match_parent`: the colour switches, which leave with the level's end.
struct MatchParent : rt::Instance {
    void onStep() override;
};

// `match_1`, `match_2`, `match_3`: a shape that bumps the switch steps it on to the next colour.
struct ColourSwitchRow {
    rt::KindName name;
    rt::KindName next;
    int frame;
    rt::Colour ring;  // shown when this colour gives way to the next
};

inline constexpr int kColourSwitchLockout = 30;

struct ColourSwitch : MatchParent {
    explicit ColourSwitch(const ColourSwitchRow* r) : row(r) {}
    const ColourSwitchRow* row;
    int armed = 0;  // 0 for its first frames, so a shape resting on it steps it only now and then

    void onCreate() override;
    void onTimer0() override;
    void bump(rt::Instance& shape);
};

// `match_wall_1` .. `match_wall_3`: open while exactly three switches show the wall's colour.
struct ColourWallRow {
    rt::KindName name;
    rt::KindName colourSwitch;
    int frame;
};

inline constexpr int kColourWallSwitches = 3;

struct ColourWall : rt::Instance {
    explicit ColourWall(const ColourWallRow* r) : row(r) {}
    const ColourWallRow* row;

    void onCreate() override;
    void onStep() override;
};

void registerSwitches(rt::Registry& r);

}  // namespace game
