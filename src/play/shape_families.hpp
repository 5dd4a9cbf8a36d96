#pragma once
// The shape families: one row per shape kind with everything that belongs to it. Its looks and wall
// reactions, its frozen and stoned forms, its base and how that base pays, the lock value and mascot
// that give the finger to it alone, its count at level start and the infected base that stands where
// its base will be. The shapes, the bases, the mascots, the infected bases and the level controller
// all read these rows, so each fact of a shape kind is written once.
#include <span>

#include "common/colours.hpp"
#include "common/globals.hpp"
#include "common/kinds.hpp"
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

// How a shape's base scores it. Its smoke takes the shape's colour.
struct BaseRow {
    rt::KindName kind;
    double frameSpeed = 0.4;
    Preset goalPreset = nullptr;
    const char* goalSound = nullptr;  // none: the shape plays its own
    bool madBalls = false;            // `mad_balls` + 1 per contact frame
    GoalPay pay = GoalPay::ByWindow;
    const ComboWindow* window = nullptr;
    double goalShake = 35;             // range of the 10-frame goal shake
    Preset lastPresetFirst = nullptr;  // before the bonus preset (circle and green ball)
    Preset lastPreset = nullptr;
    double smokeSize = 3;
    double lastShake = 55;
    bool newBaseAlways = false;  // the base of what the shape splits into, also when one exists
    bool countedLast = false;    // the big ball: the bonus by counted contact frames
};

// How a mascot drifts, cheers, leaves and dresses.
struct MascotLooks {
    double force;             // of its drift after the finger
    bool cheers = true;       // animates on its kind's cheer flag
    double cheerSpeed = 0.3;  // animation speed while the flag is up
    double restSpeed = 0;     // and while it is down (from creation on)
    Preset leavePreset = nullptr;
    // One bit per skin of the shop that has pictures of its own; 0: one fixed pair for every skin.
    unsigned skins = 0;
    bool flame = false;  // bursts flames while its picture is `spr_fireball`
    bool leech = false;  // raises its own cheer flag while a leech plug holds
};
inline constexpr unsigned kAllSkins = 0xFF;
// The big-ball mascot has pictures for BASIC, BARON, CYBER and GIRL only.
inline constexpr unsigned kFirstFourSkins = 0x0F;

// The infected base that stands where the shape's base will be.
struct InfectedRow {
    rt::KindName dormant{};  // none: the kind has no infected base
    rt::KindName awake{};
    double wakeSize = 2;           // of the black explosion when a live shape wakes it
    bool smokeAtCreation = false;  // the dormant square base's white smoke
    bool smokeOnSleep = true;      // the white smoke of an awake base falling dormant
};

struct ShapeFamilyRow {
    rt::KindName shape;
    int colour;             // of its own one-shot effects and its base's smoke
    bool fallsOut = false;  // removed once below the room's bottom edge
    double puffSpeed = -1;  // a wall puff above this speed (px per frame); < 0: none
    double puffSize = 1;
    double rearm = 33;  // the next puff needs the shape farther than this from every fixed wall
    rt::KindName frozen{};
    rt::KindName stoned{};
    rt::KindName splitsInto{};  // the shapes it becomes at its base; their base and mascot follow it
    double Globals::*startCount = nullptr;  // counted at level start for the score board
    double Globals::*cheer = nullptr;       // raised by every goal; the mascot cheers on it
    BaseRow base;
    const char* lock = nullptr;   // the value of `lock` that moves this kind alone; none: no such value
    double push = 20, pull = 20;  // the strengths the finger moves it with under that lock
    rt::KindName mascot{};        // the mascot that sets the lock
    MascotLooks mascotLooks{0};
    bool controlMakesMascot = false;  // the level controller brings the mascot while a shape exists
    rt::Vec2 mascotAt{};
    InfectedRow infected{};
};

// clang-format off
inline constexpr ShapeFamilyRow kShapeFamilies[] = {
    {.shape = kind::block, .colour = colour::blue, .fallsOut = true, .puffSpeed = 3,
     .frozen = kind::block_frozen, .stoned = kind::stoned_square,
     .startCount = &Globals::squares, .cheer = &Globals::square_pressed,
     .base = {.kind = kind::block_end, .goalPreset = partSquare, .goalSound = "snd_square",
              .window = &kSquaresWindow, .lastPreset = partSquareEnd},
     .lock = "square", .mascot = kind::m_square,
     .mascotLooks = {.force = 50, .leavePreset = partMascotSquareEnd, .skins = kAllSkins},
     .controlMakesMascot = true, .mascotAt = {160, 0},
     .infected = {.dormant = kind::stoned_block_base_off, .awake = kind::stoned_block_base_on, .wakeSize = 1,
                  .smokeAtCreation = true, .smokeOnSleep = false}},
    {.shape = kind::circle, .colour = colour::red, .puffSpeed = 3,
     .frozen = kind::circle_frozen, .stoned = kind::stoned_circle,
     .startCount = &Globals::circles, .cheer = &Globals::circle_pressed,
     .base = {.kind = kind::circle_end, .goalPreset = partCircle, .goalSound = "snd_circle",
              .window = &kCirclesWindow, .lastPresetFirst = partCircle, .lastPreset = partCircleEnd},
     .lock = "circle", .mascot = kind::m_circle,
     .mascotLooks = {.force = 10, .leavePreset = partMascotCircleEnd, .skins = kAllSkins},
     .controlMakesMascot = true, .mascotAt = {200, 0},
     .infected = {.dormant = kind::circle_base_stoned_off, .awake = kind::circle_base_stoned_on}},
    {.shape = kind::triangle, .colour = colour::green, .fallsOut = true, .puffSpeed = 3,
     .frozen = kind::triangle_frozen, .stoned = kind::stoned_triangle,
     .startCount = &Globals::triangles, .cheer = &Globals::triangle_pressed,
     .base = {.kind = kind::triangle_end, .goalPreset = partTriangle, .goalSound = "snd_triangle",
              .window = &kTrianglesWindow, .lastPreset = partTriangleEnd},
     .lock = "triangle", .mascot = kind::m_triangle,
     .mascotLooks = {.force = 40, .leavePreset = partMascotTriangleEnd, .skins = kAllSkins},
     .controlMakesMascot = true, .mascotAt = {240, 0},
     .infected = {.dormant = kind::triangle_base_stoned_off, .awake = kind::triangle_base_stoned_on}},
    {.shape = kind::block_big, .colour = colour::grey, .puffSpeed = 0.5, .puffSize = 2, .rearm = 43,
     .frozen = kind::big_frozen, .splitsInto = kind::block,
     .startCount = &Globals::giant_square, .cheer = &Globals::giant_square_pressed,
     .base = {.kind = kind::big_square_end, .goalPreset = partBigSquare, .goalSound = "snd_big_square",
              .pay = GoalPay::Five, .goalShake = 55, .lastPreset = partBigSquareEnd, .smokeSize = 1,
              .lastShake = 15, .newBaseAlways = true},
     .lock = "big_square", .mascot = kind::m_giantblock,
     .mascotLooks = {.force = 50, .leavePreset = partMascotBigSquareEnd, .skins = kAllSkins},
     .controlMakesMascot = true, .mascotAt = {280, 0}},
    {.shape = kind::speed_ball, .colour = colour::orange,
     .startCount = &Globals::mad_balls, .cheer = &Globals::mad_circle_pressed,
     .base = {.kind = kind::speedball_end, .goalPreset = partCircleMad, .goalSound = "snd_speed_ball",
              .pay = GoalPay::Two, .lastPreset = partCircleMadEnd},
     .lock = "mad_circle", .mascot = kind::mad_circle,
     .mascotLooks = {.force = 10, .cheerSpeed = 0.5, .restSpeed = 0.1, .leavePreset = partMascotMadCircleEnd,
                     .skins = kAllSkins},
     .controlMakesMascot = true, .mascotAt = {320, 0}},
    // The ball plays its own sound at its base, which shares the circles' window and cheer flag; its
    // own mascot does not cheer.
    {.shape = kind::green_ball, .colour = colour::red, .fallsOut = true, .cheer = &Globals::circle_pressed,
     .base = {.kind = kind::green_ball_end, .frameSpeed = 0.3, .goalPreset = partCircleGreen,
              .window = &kCirclesWindow, .lastPresetFirst = partCircleGreen, .lastPreset = partCircleEnd},
     .lock = "huge", .mascot = kind::huge_mascot,
     .mascotLooks = {.force = 50, .cheers = false, .leavePreset = partMascotSquareEnd},
     .controlMakesMascot = true, .mascotAt = {256, -30}},
    // No lock and no mascot moves the big triangle or the diamond alone.
    {.shape = kind::big_triangle, .colour = colour::yellow, .startCount = &Globals::giant_triangle,
     .base = {.kind = kind::big_triangle_end, .goalPreset = partTriangleBig, .goalSound = "snd_triangle",
              .pay = GoalPay::FiveAfter, .goalShake = 55, .lastPreset = partTriangleBigEnd, .smokeSize = 1}},
    // The level controller brings no mascot for the big ball; its base brings the speed balls' one.
    {.shape = kind::big_ball, .colour = colour::orange, .splitsInto = kind::speed_ball,
     .startCount = &Globals::giant_ball, .cheer = &Globals::giant_circle_pressed,
     .base = {.kind = kind::big_ball_end, .goalPreset = partCircleBig, .goalSound = "snd_circle",
              .madBalls = true, .pay = GoalPay::One, .goalShake = 55, .lastPreset = partCircleBigEnd,
              .countedLast = true},
     .lock = "giant_circle", .mascot = kind::m_giant_circle,
     .mascotLooks = {.force = 60, .leavePreset = partMascotMadCircleEnd, .skins = kFirstFourSkins}},
    {.shape = kind::diamond, .colour = colour::purple,
     .base = {.kind = kind::diamond_end, .goalPreset = partDiamond, .goalSound = "snd_diamond",
              .pay = GoalPay::None, .lastPreset = partDiamondEnd}},
};
// clang-format on

// The row of a shape kind; nullptr for any other kind.
constexpr const ShapeFamilyRow* findShapeFamily(rt::KindName shape) {
    for (const ShapeFamilyRow& f : kShapeFamilies)
        if (f.shape.slot == shape.slot) return &f;
    return nullptr;
}

// The kinds a shape's base waits for: the live shape and its frozen and stoned forms.
inline bool familyPresent(const ShapeFamilyRow& f) {
    return rt::exists(f.shape) || (f.frozen && rt::exists(f.frozen)) || (f.stoned && rt::exists(f.stoned));
}

}  // namespace game
