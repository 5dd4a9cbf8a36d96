#pragma once
// What every piece of the player guidance shares: the mover that slides a box, picture or legend row
// to a stop mark and off again, the guide figure that walks beside a box, and the look of the advice
// text. The stop marks `help_stoper` and `tut_blocker` and the figures `guide_figure_1` .. `_3` are
// plain kinds with no behaviour of their own.
#include <string>

#include "platform/runtime/game.hpp"

namespace game {

// The advice texts: `font0`, black, scaled 0.6 after wrapping, lines 50 px apart before scaling.
struct AdviceText {
    double wrap = 420;
    double sep = 50;
    double scale = 0.6;
};
void drawAdvice(const std::string& text, double x, double y, const AdviceText& look, double alpha,
                rt::Colour colour = rt::Colour::Black);

// A piece that slides by a step each frame until it overlaps a stop mark of its kind, and stops
// there on the first frame it overlaps one; a mark that is removed or deactivated stops nothing.
struct Mover : rt::Instance {
    rt::KindName stop;  // the stop mark kind it halts at; none: it never halts

    bool atStop() const;
    // One frame of the entry: moves by the step unless already at a stop mark; whether it is at one
    // after the move.
    bool enter(rt::Vec2 step);
    void move(rt::Vec2 step) {
        x += step.x;
        y += step.y;
    }
};

// The guide figure a box or banner makes: one of the three kinds at random, kept beside the box.
struct GuideFigure {
    rt::KindName kind;
    rt::InstanceRef figure;

    // Picks the kind and creates one figure of it at (x, y).
    void make(double x, double y);
    // Stands the figure at (x, y) and sets its picture speed (0 stills it).
    void place(double x, double y, double speed) const;
    void animate(double speed) const;
    // Removes every figure of the chosen kind, whoever made it.
    void removeAll() const;
};

// Removes every instance of a kind.
void removeEvery(rt::KindRef kind);

// The stop marks and guide figures.
void registerGuidanceShared(rt::Registry& r);

}  // namespace game
