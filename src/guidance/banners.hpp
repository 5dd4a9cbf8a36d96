#pragma once
// The hint banners `help_1` .. `help_146`: a box of advice slides in from one side with a guide
// figure, halts at the room's stop mark, stays until the finger goes down or its timer runs out, and
// slides back out; while it lives, ring and arrow markers stand on the elements it speaks of. All the
// banners are one kind over the table of what each says and marks; the room that places a banner
// places its stop marks too. The banner never takes the touch that sends it away.
#include <string>
#include <vector>

#include "guidance/mover.hpp"

namespace game {

// Where a marker goes each frame after it is made.
enum class Follow {
    No,     // stays where it was made
    Made,   // the element it was made on
    First,  // whichever instance of the marked kind comes first this frame
};
enum class Axes { Both, Across, Down };

struct MarkerRow {
    rt::KindName kind;  // the marked element
    int ordinal;        // 1: the first of its kind in the room
    bool arrow;         // an arrow marker; else a ring
    rt::Vec2 offset{};
    double turn = 0;                // degrees counterclockwise
    double xscale = 0, yscale = 0;  // 0: the marker's own scale
    Follow follow = Follow::No;
    Axes axes = Axes::Both;
};

struct BannerRow {
    int level;
    const char* text;
    bool fromLeft;
    double xscale, yscale;
    rt::Vec2 textOffset;
    double wrap;
    double figureOffset;  // across from the box; always 50 px down
    double figureScale;   // horizontal; 0: the figure's own
    int timer;            // frames from creation until it leaves of itself
    std::vector<MarkerRow> markers;
};

inline constexpr double kBannerIn = 16, kBannerOut = 18;
inline constexpr int kBannerGone = 40;  // frames of leaving before everything is removed
inline constexpr double kFigureDown = 50;

const std::vector<BannerRow>& bannerRows();
// The row of a level's banner; nullptr when the level has none.
const BannerRow* findBannerRow(int level);
std::string bannerKindName(int level);

struct Banner : Mover {
    explicit Banner(const BannerRow* r) : row(r) {}
    const BannerRow* row;

    std::string text;
    double znikacz = 0;  // 1 from the moment it starts to leave
    double licznik = 0;  // frames since it started to leave
    GuideFigure maskot;
    struct Mark {
        const MarkerRow* row;
        rt::InstanceRef element, marker;
    };
    std::vector<Mark> marks;

    void onCreate() override;
    void onStep() override;
    void onTimer0() override;
    void onDraw() override;

private:
    void makeMarkers();
    void followMarkers() const;
    void removeAll();
};

struct Marker : rt::Instance {  // `help_znacznik_kolo`, `help_znacznik_arrow`, `help_circle`
    explicit Marker(double s, double sc) : speed(s), scale(sc) {}
    double speed, scale;
    void onCreate() override {
        frameSpeed = speed;
        xscale = yscale = scale;
    }
};

void registerBanners(rt::Registry& r);

}  // namespace game
