#include "guidance/banners.hpp"

#include "common/kinds.hpp"

namespace game {

namespace {
constexpr double kRingSpeed = 0.3, kRingScale = 1.2;
constexpr double kArrowSpeed = 0.3, kArrowScale = 2;
constexpr double kCircleSpeed = 0.2, kCircleScale = 2;
constexpr double kBoxSpeed = 0.1, kFigureSpeed = 0.1;
}  // namespace

void Banner::onCreate() {
    stop = kind::help_stoper;
    alpha = 0;
    timer[0] = row->timer;
    licznik = znikacz = 0;
    makeMarkers();
    frameSpeed = kBoxSpeed;
    xscale = row->xscale;
    yscale = row->yscale;
    maskot.make(x, y);
    if (row->figureScale != 0)
        if (rt::Instance* f = maskot.figure.get()) f->xscale = row->figureScale;
    text = row->text;
}

// An element missing from the room gets no marker; the rest of the banner works as usual.
void Banner::makeMarkers() {
    for (const MarkerRow& m : row->markers) {
        rt::Instance* e = rt::world().nth(m.kind, m.ordinal);
        if (!e) continue;
        rt::Instance& mk = rt::create(m.arrow ? kind::help_znacznik_arrow : kind::help_znacznik_kolo,
                                      e->x + m.offset.x, e->y + m.offset.y);
        mk.angle = m.turn;
        if (m.xscale != 0) mk.xscale = m.xscale;
        if (m.yscale != 0) mk.yscale = m.yscale;
        marks.push_back({&m, e, &mk});
    }
}

// A marker whose element is gone stays where it was last put.
void Banner::followMarkers() const {
    for (const Mark& m : marks) {
        if (m.row->follow == Follow::No) continue;
        rt::Instance* mk = m.marker.get();
        rt::Instance* e = m.row->follow == Follow::Made ? m.element.get() : rt::first(m.row->kind);
        if (!mk || !e) continue;
        if (m.row->axes != Axes::Down) mk->x = e->x + m.row->offset.x;
        if (m.row->axes != Axes::Across) mk->y = e->y + m.row->offset.y;
    }
}

void Banner::onStep() {
    const double dir = row->fromLeft ? 1 : -1;
    followMarkers();
    // The figure takes the box's place before this frame's move, so it trails by one move.
    maskot.place(x + row->figureOffset, y + kFigureDown, 0);
    if (znikacz == 0 && enter({dir * kBannerIn, 0})) {
        alpha = 1;
        maskot.animate(kFigureSpeed);
    }
    // The finger does not stop at the banner: the same touch acts on the level.
    if (rt::input().held()) znikacz = 1;
    if (znikacz == 1) {
        alpha = 0;
        move({-dir * kBannerOut, 0});
        maskot.animate(0);
        licznik += 1;
    }
    if (licznik >= kBannerGone) removeAll();
}

void Banner::onTimer0() {
    znikacz = 1;
}

void Banner::removeAll() {
    destroy();
    removeEvery(kind::help_stoper);
    maskot.removeAll();
    for (const Mark& m : marks)
        if (rt::Instance* mk = m.marker.get()) mk->destroy();
}

void Banner::onDraw() {
    rt::draw().self(*this);
    drawAdvice(text, x + row->textOffset.x, y + row->textOffset.y, {.wrap = row->wrap}, alpha);
}

void registerBanners(rt::Registry& r) {
    for (const BannerRow& row : bannerRows())
        r.kind<Banner>(bannerKindName(row.level), "", &row)
            .field("text", &Banner::text)
            .field("znikacz", &Banner::znikacz)
            .field("licznik", &Banner::licznik);
    r.kind<Marker>(kind::help_znacznik_kolo, "", kRingSpeed, kRingScale);
    r.kind<Marker>(kind::help_znacznik_arrow, "", kArrowSpeed, kArrowScale);
    r.kind<Marker>(kind::help_circle, "", kCircleSpeed, kCircleScale);
}

}  // namespace game
