#pragma once
// The magnets: the fixed magnet `magnes`, which pulls the thirteen movable bodies nearest to it
// toward itself once they come within 100 px; and the magnet snake, five segments on short ropes
// with a head at the end that lunges at movable bodies: the pulling head `magnet_head`, and the
// pushing head `push_head`, which also blasts away what comes within 80 px. A snake lives while each
// of its five segment kinds has an instance; a bomb that takes one segment kills every head.
#include <array>

#include "electric/electric_kit.hpp"

namespace game {

inline constexpr int kMagnetBodies = 13;
inline constexpr double kMagnetReach = 100;
inline constexpr double kMagnetPull = 10;
inline constexpr int kMagnetSegments = 5;
inline constexpr double kSegmentRope = 30;  // px: the longest a segment's rope gets
inline constexpr int kHeadTargets = 9;

// `magnes`: the fixed magnet.
struct Magnet : rt::Instance {
    void onStep() override;
    void collideOnly(rt::Instance&) {}
};

// `magnet_collision`: every part of the magnet snake; the laser beam removes a part it touches.
struct MagnetPart : rt::Instance {
    void laser(rt::Instance&) { destroy(); }
    void collideOnly(rt::Instance&) {}
};

// `magnet_body1` .. `magnet_body5`: the segments, 1 the tail end; each ties itself to the nearest
// segment before it.
struct MagnetSegment : MagnetPart {
    explicit MagnetSegment(int n) : n(n) {}
    int n;
    void onCreate() override;
    void onStep() override;  // the bombs
};

// What sets the two heads apart.
struct HeadRow {
    rt::KindName name;
    int look;  // picture frame
    double range, impulse;
    const char* sound;
    bool pushing;  // blasts bodies away; the pulling head pulls toward the magnetron instead
};

// `magnet_head`, `push_head`.
struct MagnetHead : MagnetPart {
    explicit MagnetHead(const HeadRow* row) : row(row) {}
    const HeadRow* row;
    double alive = 1;
    double die_sound = 0;
    void onCreate() override;
    void onStep() override;
};

// Whether every segment kind still has an instance.
bool magnetSnakeAlive();

void registerMagnets(rt::Registry& r);

}  // namespace game
