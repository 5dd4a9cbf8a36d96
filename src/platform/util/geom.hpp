#pragma once
#include <cmath>
#include <string>

#include "platform/util/vec2.hpp"

namespace rt {

inline constexpr double kPi = 3.14159265358979323846;
inline double degToRad(double d) {
    return d * kPi / 180.0;
}
inline double radToDeg(double r) {
    return r * 180.0 / kPi;
}

// std::fmax's answer (a NaN loses to a number), written so the compiler inlines it without branches:
// gap() runs for every pair a query compares, and which side is larger is anyone's guess.
inline double fmaxInline(double a, double b) {
    double m = a > b ? a : b;
    return b != b ? a : m;
}
// Gap between two boxes: 0 when they touch or overlap.
inline double gap(const Box& a, const Box& b) {
    double dx = fmaxInline(0.0, fmaxInline(b.l - a.r, a.l - b.r));
    double dy = fmaxInline(0.0, fmaxInline(b.t - a.b, a.t - b.b));
    return std::sqrt(dx * dx + dy * dy);
}
// The square gap() takes the root of, exactly: for finding the least gap among many, one root in the
// end. Plain maxima first; they differ from fmax only where a NaN comes in, and then the sum is a
// NaN, so that rare pair is worked out again the careful way.
inline double gapSquared(const Box& a, const Box& b) {
    auto mx = [](double x, double y) { return x > y ? x : y; };
    double dx = mx(0.0, mx(b.l - a.r, a.l - b.r));
    double dy = mx(0.0, mx(b.t - a.b, a.t - b.b));
    double sq = dx * dx + dy * dy;
    if (sq == sq) return sq;
    dx = fmaxInline(0.0, fmaxInline(b.l - a.r, a.l - b.r));
    dy = fmaxInline(0.0, fmaxInline(b.t - a.b, a.t - b.b));
    return dx * dx + dy * dy;
}
// Gap from a box to a point: 0 inside.
inline double gapToPoint(const Box& a, Vec2 p) {
    return gap(a, Box{p.x, p.y, p.x, p.y});
}

// Angles are degrees counterclockwise on a screen whose y grows downward.
inline double lengthdirX(double len, double dirDeg) {
    return len * std::cos(degToRad(dirDeg));
}
inline double lengthdirY(double len, double dirDeg) {
    return -len * std::sin(degToRad(dirDeg));
}
inline double pointDirection(double x1, double y1, double x2, double y2) {
    double d = radToDeg(std::atan2(-(y2 - y1), x2 - x1));
    return d < 0 ? d + 360.0 : d;
}
inline double pointDistance(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

// Whole values print without decimals ("SCORE: 12"), others with two.
std::string fmtNum(double v);

}  // namespace rt
