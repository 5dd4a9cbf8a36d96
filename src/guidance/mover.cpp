/*
 * Slides pieces up to stop marks, draws advice text and looks after the guide figure. A piece
 * calls enter() once a step, and the result tells it whether it has docked. A figure is made once
 * and then placed or animated through a reference, with nothing done when that reference is empty.
 */
#include "guidance/mover.hpp"

#include "common/kinds.hpp"

namespace game {

void drawAdvice(const std::string& text, double x, double y, const AdviceText& look, double alpha,
                rt::Colour colour) {
    if (text.empty()) return;
    rt::TextStyle st;
    st.sep = look.sep;
    // Wrapping comes before scaling: 420 at scale 0.6 takes about 252 px on screen.
    st.wrapW = look.wrap;
    st.xs = st.ys = look.scale;
    st.corners.fill(colour);
    st.alpha = alpha;
    rt::draw().text("font0", text, x, y, st);
}

bool Mover::atStop() const {
    return stop.name && rt::world().overlaps(*this, stop);
}

bool Mover::enter(rt::Vec2 step) {
    if (!atStop()) move(step);
    return atStop();
}

void GuideFigure::make(double x, double y) {
    kind = rt::rng(rt::RngStream::looks)
               .choose({kind::guide_figure_1, kind::guide_figure_2, kind::guide_figure_3});
    figure = &rt::create(kind, x, y);
}

void GuideFigure::place(double x, double y, double speed) const {
    if (rt::Instance* f = figure.get()) {
        f->x = x;
        f->y = y;
        f->frameSpeed = speed;
    }
}

void GuideFigure::animate(double speed) const {
    if (rt::Instance* f = figure.get()) f->frameSpeed = speed;
}

void GuideFigure::removeAll() const {
    // Before make() has run there is no kind to remove, so this does nothing.
    if (kind.name) removeEvery(kind);
}

void removeEvery(rt::KindRef kind) {
    rt::with(kind, [](rt::Instance& i) { i.destroy(); });
}

namespace {
// A figure stands still until its box animates it.
struct Figure : rt::Instance {
    Figure() { frameSpeed = 0; }
};
}  // namespace

void registerGuidanceShared(rt::Registry& r) {
    r.kind<rt::Instance>(kind::help_stoper);
    r.kind<rt::Instance>(kind::tut_blocker);
    for (rt::KindName k : {kind::guide_figure_1, kind::guide_figure_2, kind::guide_figure_3})
        r.kind<Figure>(k);
}

}  // namespace game
