#pragma once
// The crane: a controller that builds a base, a tower of three sections, an arm at its top, four
// buttons and a grabber hanging from the arm on a rope. Held buttons move the crane sideways and
// the arm up and down, by position; the grabber catches the first body, brick or bomb it reaches
// and drops it when the finger is lifted over it or nothing is left near it.
#include "platform/physics/physics.hpp"
#include "platform/runtime/game.hpp"

namespace game {

inline constexpr double kCraneStep = 2;      // px a frame, sideways and up or down
inline constexpr double kArmClearance = 10;  // the arm moves only while this far from a wall
inline constexpr double kGrabberRope = 70;   // the rope's length
inline constexpr double kRopeAnchorDx = 90;  // where the rope hangs, right of the arm's centre
inline constexpr double kCatchReach = 3;
inline constexpr double kDropReach = 20;
inline constexpr int kGrabberRest = 60;  // frames near a load before it can catch again

// Where the controller puts each piece, from its own position.
struct CranePieceRow {
    rt::KindName kind;
    double dx, dy;
};

// `dzwig_control`: builds the crane at its creation.
struct CraneControl : rt::Instance {
    void onCreate() override;
};

// `wieza_podstawa`, `dzwig_wieza1` .. `dzwig_wieza3`: the wall flag is 1 while the piece overlaps
// a fixed wall; the RIGHT button will not move the crane then.
struct CraneFrame : rt::Instance {
    int wall = 0;
    void onStep() override;
};

// `dzwig_ramie_1`: the arm, a frame piece that also meets the fixed walls that answer its touch.
struct CraneArm : CraneFrame {
    void onStep() override;
};

enum class CraneMove { Right, Left, Up, Down };

struct CraneButtonRow {
    rt::KindName kind;
    CraneMove move;
};

// `dzwig_move_right`, `dzwig_move_left`, `dzwig_move_up`, `dzwig_move_down`: act every frame the
// finger is held on them, and hum whether or not anything moved.
struct CraneButton : rt::Instance {
    explicit CraneButton(const CraneButtonRow* r) : row(r) {}
    const CraneButtonRow* row;

    void onCreate() override;
    void onHold() override;
    void moveCrane(double dx);
    void moveArm(double dy);
};

// `dzwig_lapacz`: hangs from the arm 40 frames after its creation; holds one load at a time.
struct Grabber : rt::Instance {
    int canCatch = 1;
    rt::JointH rope;
    rt::JointH load;  // the catch joint

    void onCreate() override;
    void onTimer0() override;  // ready to catch again
    void onTimer1() override;  // the rope
    void onStep() override;
    void onRelease() override;
    void onDraw() override;
    // Joins the grabber to a body within reach, when it can catch; whether it did.
    bool tryCatch(rt::KindRef kind, bool sound);
    void drop();
};

void registerCrane(rt::Registry& r);

}  // namespace game
