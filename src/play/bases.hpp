#pragma once
// The bases: one per shape kind. A base scores every shape of its kind that touches it, feeds the
// combo windows of squares, triangles and circles, raises its mascot's cheer flag, pays the
// last-shape bonus, and leaves once no shape of its kind (in any form) has been there for 10 frames.
#include <vector>

#include "common/globals.hpp"
#include "platform/runtime/game.hpp"
#include "common/services.hpp"

namespace game {

// A combo window: its open flag, its age (the controller adds 30 a frame while it is open) and the
// value of the next goal's pop-up.
struct ComboWindow {
    double Globals::*open;
    double Globals::*age;
    double Globals::*value;
};
inline constexpr ComboWindow kSquaresWindow{&Globals::block_score_timer, &Globals::block_timer,
                                            &Globals::block_score_bonus};
inline constexpr ComboWindow kTrianglesWindow{&Globals::triangle_score_timer, &Globals::triangle_timer,
                                              &Globals::triangle_score_bonus};
inline constexpr ComboWindow kCirclesWindow{&Globals::circle_score_timer, &Globals::circle_timer,
                                            &Globals::circle_score_bonus};

// What a goal's pop-up is.
enum class GoalPay {
    None,       // the diamond: only the last one pays
    ByWindow,   // point_1 or point_2 by the window's value
    Two,        // point_2, 20 px above the base
    Five,       // point_5
    FiveAfter,  // point_5, made after the last-shape bonus
    One,        // point_1
};

struct BaseSpec {
    rt::KindName kind;
    rt::KindName takes;               // the shape kind it scores
    std::vector<rt::KindName> stays;  // it stays while any of these exists
    double frameSpeed = 0.4;
    Preset goalPreset = nullptr;
    const char* goalSound = nullptr;
    double Globals::*cheer = nullptr;  // the mascot's cheer flag
    rt::KindName mascot{};      // brought at (300, -64) if none exists
    bool madBalls = false;             // `mad_balls` + 1 per contact frame
    GoalPay pay = GoalPay::ByWindow;
    const ComboWindow* window = nullptr;
    double goalShake = 35;                 // range of the 10-frame goal shake
    Preset lastPresetFirst = nullptr;  // before the bonus preset (circle and green ball)
    Preset lastPreset = nullptr;
    double smokeSize = 3;
    int smokeColour = 0;
    double lastShake = 55;
    rt::KindName newBase{};  // a base the last-shape bonus creates at this base
    bool newBaseAlways = false;     // also when one exists
    bool countedLast = false;       // the big ball: the bonus by counted contact frames
};

struct Base : rt::Instance {
    explicit Base(const BaseSpec* s) : spec(s) {}
    const BaseSpec* spec;
    double last = 0;        // 1 while exactly one live shape of its kind exists
    double end_timer = 0;   // frames counted without any shape of its kind
    double shake = 0;       // goal shake frames still to come
    double last_count = 0;  // the big-ball base: contact frames counted while the ball was the last
    double last_ready = 0;  // the big-ball base: two were counted, the next pays

    void onCreate() override;
    void onStep() override;
    void goal(rt::Instance& shape);
    void lastShapeBonus();
    void popUp(GoalPay pay);
};

// Every base kind: what it takes and how it pays.
const std::vector<BaseSpec>& baseSpecs();

void registerBases(rt::Registry& r);

}  // namespace game
