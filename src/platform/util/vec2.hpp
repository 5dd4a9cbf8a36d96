#pragma once
#include <cmath>

namespace rt {

// A point or vector in room pixels (y grows downward).
struct Vec2 {
    double x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(double x_, double y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(double s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(double s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    double length() const { return std::hypot(x, y); }
};

// Axis-aligned box in room pixels: left, top, right, bottom.
struct Box {
    double l = 0, t = 0, r = 0, b = 0;
    constexpr bool operator==(const Box&) const = default;
    bool contains(Vec2 p) const { return p.x >= l && p.x <= r && p.y >= t && p.y <= b; }
};

}  // namespace rt
