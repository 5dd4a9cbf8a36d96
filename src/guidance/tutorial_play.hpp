#pragma once
// The tutorial exercises: the reduced controllers `tut_control` .. `tut_control6`, one per exercise
// room, which give the finger power through the lock, open the tutorial base only while the lesson's
// sign or lock is chosen and move on once the lesson is done; and the tutorial's own circle, base,
// circle mascot and wall piece.
#include "platform/runtime/game.hpp"

namespace game {

// While the tutorial base takes part in contacts.
enum class Gate { None, PullSign, PushSign, SingleSign, CircleLock };
// When the controller moves the game on.
enum class Exit { None, NoCircleAndRelease, NoPowerBox, LessonDone };

struct TutControlRow {
    rt::KindName kind;
    bool hidesCounts;  // the count sign stands at opacity 0
    Gate gate;
    Exit exit;
    const char* next;
    bool stoned;    // also moves the stoned shapes
    bool holdBack;  // holds the lesson's pieces back until the lock box lets them go
};

struct TutControl : rt::Instance {
    explicit TutControl(const TutControlRow* r) : row(r) {}
    const TutControlRow* row;

    void onCreate() override;
    void onStep() override;
    void onBackPress() override;

private:
    void gate() const;
    bool exitHolds() const;
    void power() const;
};

struct CircleTut : rt::Instance {  // `circle_tut`
    void onStep() override;
    void base(rt::Instance& b);
};

struct CircleEndTut : rt::Instance {  // `circle_end_tut`
    double end_counter = 0;
    double last = 0;  // 1 once exactly one tutorial circle was left
    void onCreate() override;
    void onStep() override;
    void onTimer0() override;
    void goal(rt::Instance& c);
    void warp(rt::Instance& w);
};

struct MCircleTut : rt::Instance {  // `m_circle_tut`
    double hangY = 0;
    void onCreate() override;
    void onStep() override;
    void onRelease() override;
    void onAnimationEnd() override;
};

struct MapTut : rt::Instance {  // `map_tut`
    void onCreate() override;
    void collideOnly(rt::Instance&) {}
};

inline constexpr double kTutPush = 30, kTutPull = 15;
inline constexpr int kTutBaseLinger = 10;  // frames the base stays after the last circle

void registerTutorialPlay(rt::Registry& r);

}  // namespace game
