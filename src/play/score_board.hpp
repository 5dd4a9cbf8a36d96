#pragma once
// The level's end: the score board `point_counter` that tallies the level, rates the taps, banks
// the score and adds the lifetime totals, play time and achievements to the save file; its
// companion `point_counter_effects`; the dance figure; and the buttons that lead on.
#include <array>
#include <string>

#include "platform/runtime/game.hpp"

namespace game {

struct PointCounter : rt::Instance {
    std::string voice;   // the congratulation, chosen at creation
    bool rated = false;  // the tap rating has been given
    // The figures as shown, each counting up to its level figure by 1 a frame.
    enum Figure {
        Score,
        Taps,
        Combos,
        Circles,
        Triangles,
        Squares,
        GiantSquare,
        MadBalls,
        GiantBall,
        GiantTriangle,
        Galaxy,
        Cristal,
        Mistery,
        Builders,
        GravityStars,
        Stinky,
        FigureCount
    };
    std::array<double, FigureCount> shown{};
    bool scoreBanked = false;       // the 3-second mark has passed
    bool statisticsBanked = false;  // the lifetime totals, play time and achievements are written

    void onCreate() override;
    void onStep() override;
    void onDraw() override;
    void onTimer0() override;  // 3 s: ad pacing, buttons, banking
    void onTimer1() override;  // 2 s: the congratulation
    void onTimer2() override;  // 3.1 s: lifetime totals, play time, achievements
    // A room left between the two marks (a restart or a chapter's next button) still adds the level
    // whose score was banked to the lifetime statistics.
    void onRoomEnd() override;
    static double levelFigure(int figure);
    void rateTaps();
    // Adds the level to the lifetime totals, play time and achievements, once per board; the
    // achievement pop-ups only while the room goes on.
    void bankStatistics(bool popUps);
};

struct PointCounterEffects : rt::Instance {
    int counter = 0;  // frames of its life: the shake runs on the first nine
    void onCreate() override;
    void onStep() override;
    void onRoomEnd() override;
};

// The dance figure at the board's side: `circle_dance` animates at twice its size; the other
// figures are pictures without behaviour of their own.
struct DanceFigure : rt::Instance {};
struct CircleDance : rt::Instance {
    void onCreate() override {
        xscale = yscale = 2;
        frameSpeed = 0.2;
    }
};

// The next button: the next level, or the chapters screen after a chapter's last level.
struct GoodJob : rt::Instance {
    void onCreate() override;
    void onRelease() override;
};
// The restart buttons of level rooms and of the bonus-mode rooms.
struct Reload : rt::Instance {
    void onCreate() override;
    void onRelease() override { rt::game().restart(); }
};
struct RandomReload : rt::Instance {
    void onCreate() override;
    void onRelease() override { rt::game().restart(); }
};

// The picture-only dance figures besides `circle_dance`.
inline constexpr int kDanceFigures = 17;
inline std::string danceFigureKind(int n) {
    return "dance_figure_" + std::to_string(n);
}

// The bonus-mode rooms, where the board banks a mode total and offers only a restart.
bool isModeRoom(const std::string& room);

void registerScoreBoard(rt::Registry& r);

}  // namespace game
