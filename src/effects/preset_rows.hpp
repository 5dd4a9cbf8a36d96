#pragma once
// How the preset table is written: a row builder whose setters each name one setting, and the
// template row of each family of presets, which members then change where they differ.
#include <string_view>

#include "effects/palette.hpp"
#include "effects/preset_def.hpp"

namespace game::effects::rows {

using rt::Blend;
using rt::RegionShape;

// A row under construction: each setter names one setting.
struct R {
    PresetDef d;

    R& slot2() { return d.slot = 2, *this; }
    R& atPoint() { return d.takesPoint = true, *this; }
    R& depth(int v) { return d.depth = v, *this; }
    R& noDepth() { return d.depth.reset(), *this; }
    R& pic(std::string_view s) { return d.picture = {s, false, false, false}, *this; }
    R& picRandomFrame(std::string_view s) { return d.picture = {s, false, true, false}, *this; }
    R& picAnimated(std::string_view s) { return d.picture = {s, true, false, false}, *this; }
    R& randomFrame() { return d.picture.randomFrame = true, *this; }
    R& shapePerCall() { return d.picture = {{}, false, false, true}, *this; }
    R& size(double mn, double mx, double incr = 0, double wiggle = 0) {
        return d.size = {mn, mx, incr, wiggle}, *this;
    }
    R& speed(double mn, double mx, double incr = 0, double wiggle = 0) {
        return d.speed = {mn, mx, incr, wiggle}, *this;
    }
    R& dir(double mn, double mx, double incr = 0, double wiggle = 0) {
        return d.direction = {mn, mx, incr, wiggle}, *this;
    }
    R& life(int mn, int mx) { return d.lifeMin = mn, d.lifeMax = mx, *this; }
    R& orient(double mn, double mx, double incr = 0, double wiggle = 0) {
        return d.orientation = OrientationSpec{{mn, mx, incr, wiggle}, false}, *this;
    }
    R& orientRelative(double mn, double mx, double incr = 0, double wiggle = 0) {
        return d.orientation = OrientationSpec{{mn, mx, incr, wiggle}, true}, *this;
    }
    R& scale(double s) { return d.scale = Scale{s, s}, *this; }
    R& scale(double x, double y) { return d.scale = Scale{x, y}, *this; }
    R& colour(ColourSpec c) { return d.colour = c, *this; }
    R& alpha(double a) { return d.alpha = AlphaSpec{1, {a, a, a}}, *this; }
    R& alpha(double birth, double death) { return d.alpha = AlphaSpec{2, {birth, death, death}}, *this; }
    R& alpha(double birth, double half, double death) {
        return d.alpha = AlphaSpec{3, {birth, half, death}}, *this;
    }
    R& blend(Blend b) { return d.blend = b, *this; }
    R& gravity0() { return d.gravity = 0.0, *this; }
    R& atPointItself() { return d.region = {0, 0, 0, 0, RegionShape::Rectangle, false}, *this; }
    // x-a..x+a, y-b..y+b
    R& around(double a, double b, RegionShape s) { return d.region = {-a, a, -b, b, s, false}, *this; }
    // x+x1..x+x2, y+y1..y+y2
    R& box(double x1, double x2, double y1, double y2, RegionShape s) {
        return d.region = {x1, x2, y1, y2, s, false}, *this;
    }
    R& onScreen(double x1, double x2, double y1, double y2, RegionShape s) {
        return d.region = {x1, x2, y1, y2, s, true}, *this;
    }
    R& burst(double n) { return d.count = n, d.emit = Emit::Burst, *this; }
    R& stream(double n) { return d.count = n, d.emit = Emit::Stream, *this; }
};

inline R row(std::string_view name) {
    R r;
    r.d.name = name;
    return r;
}

// Point bursts (slot 1): a burst at one point when something happens. The square's goal burst is
// the template.
inline R pointBurst(std::string_view name, std::string_view picture) {
    return row(name)
        .depth(20)
        .pic(picture)
        .alpha(0.5, 1, 0)
        .dir(0, 360)
        .speed(3, 5, 0.5, 0.5)
        .gravity0()
        .size(0.1, 0.4, 0.01)
        .life(15, 35)
        .orient(0, 50)
        .scale(1)
        .atPointItself()
        .burst(35);
}

// Closing bursts (slot 2): a few large particles when the last shape of a kind is home.
inline R closingBurst(std::string_view name, ColourSpec c) {
    return row(name).slot2().colour(c).alpha(0.5, 1, 0).size(0.1, 0.4, 0.01).atPointItself();
}
// The three turning pieces of the triangle-like bases: no speed, no depth of their own.
inline R closingPieces(std::string_view name, std::string_view picture, ColourSpec c, double scale) {
    return closingBurst(name, c)
        .picRandomFrame(picture)
        .dir(0, 360, 10, 5)
        .speed(0, 0)
        .orientRelative(1, 360, 25, 5)
        .life(10, 30)
        .scale(scale)
        .burst(2);
}

// Mascot farewells (slot 2): fast particles thrown from a mascot leaving after its kind is gone.
inline R farewell(std::string_view name, std::string_view picture, ColourSpec c) {
    return row(name)
        .slot2()
        .depth(20)
        .pic(picture)
        .colour(c)
        .alpha(0.5, 1, 0)
        .dir(0, 360, 180, 180)
        .speed(15, 30, 5, 5)
        .size(0.1, 0.4, 0.01)
        .life(15, 60)
        .orientRelative(1, 1, 1, 1)
        .scale(1)
        .atPointItself()
        .burst(15);
}

// Pop-up sparkles (slot 1): one particle of the pop-up's own picture, each in its own colour.
inline R sparkle(std::string_view name, std::string_view picture) {
    return row(name)
        .picRandomFrame(picture)
        .colour(perParticle())
        .size(0.1, 0.4, 0.01)
        .orient(0, 0)
        .box(0, 10, -10, 0, RegionShape::Rectangle)
        .burst(1);
}
inline R numberSparkle(std::string_view name, std::string_view picture) {
    return sparkle(name, picture).alpha(0.5).dir(0, 360, 60, 30).speed(2, 10, 2, 7).life(15, 65).scale(3);
}

// Screen motes (slot 1): motes over the whole screen, never in its corners.
inline R screenMotes(std::string_view name, std::string_view picture) {
    return row(name)
        .onScreen(0, 1024, 0, 760, RegionShape::Ellipse)
        .pic(picture)
        .size(0.2, 0.94, 0.02)
        .dir(61, 360, 25, 73)
        .orient(0, 0);
}

// Local motes (slot 1): small clouds around the caller.
inline R localMotes(std::string_view name) {
    return row(name).orient(0, 0);
}

// Rising fire (slot 1, around the point passed): flames rising straight up.
inline R risingFire(std::string_view name, double speedMin, double speedMax, double sizeMin, double sizeMax) {
    return row(name)
        .atPoint()
        .pic("spr_part_glow")
        .colour(three(palette::darkOrange, palette::red, palette::red))
        .dir(90, 90)
        .speed(speedMin, speedMax)
        .size(sizeMin, sizeMax, 0, 0.2)
        .orient(0, 0);
}

// Slow trails (slot 1): particles that stay where they are born and fade in.
inline R trail(std::string_view name, std::string_view picture, ColourSpec c) {
    return row(name)
        .dir(90, 90)
        .speed(0, 0)
        .alpha(0.1, 0.4, 1)
        .size(0.2, 0.3, 0, 0.2)
        .orient(0, 0)
        .pic(picture)
        .colour(c);
}

// Portal swirls (slot 1): stretched particles circling out of a portal.
inline R swirl(std::string_view name, ColourSpec c) {
    return row(name)
        .pic("spr_part_glow")
        .colour(c)
        .alpha(1)
        .blend(Blend::Normal)
        .dir(0, 360, 9, 10)
        .size(0.1, 0.2, 0, 0.02)
        .orientRelative(1, 1, 1, 1)
        .scale(4, 1)
        .atPointItself();
}

// Finger flashes (slot 1): two fast, large flashes.
inline R flash(std::string_view name, ColourSpec c) {
    return row(name)
        .depth(1000)
        .pic("spr_part_flash")
        .colour(c)
        .alpha(0.8, 0.7, 0.5)
        .size(0.5, 1)
        .scale(4)
        .dir(0, 360, 230)
        .speed(6, 16, 1)
        .atPointItself()
        .burst(2);
}

}  // namespace game::effects::rows
