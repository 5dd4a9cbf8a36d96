#pragma once
// Procedural pictures: layers of shapes read from the asset files (sprites and backgrounds) and
// rasterised through Draw into a target texture, so every renderer paints them alike.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/gfx/draw.hpp"

namespace rt {

struct Paint {
    bool hasFill = false, hasStroke = false, hasGradient = false;
    Colour fill, stroke;
    double fillA = 1, strokeA = 1;
    double strokeW = 1;
    // Gradient: from -> to along dir (degrees counterclockwise, 270 = downward), or radial from the centre.
    Colour gFrom, gTo;
    double gFromA = 1, gToA = 1;
    bool gRadial = false;
    double gDirDeg = 270;
};

enum class ShapeKind {
    Rect,
    RoundRect,
    Circle,
    Ellipse,
    Ring,
    Polygon,
    Star,
    Line,
    Arc,
    Text,
    Face,
    Stripes,
    Grid
};

struct ShapeLayer {
    ShapeKind shape = ShapeKind::Rect;
    Vec2 at;                    // centre in picture pixels from the top-left
    double w = 0, h = 0;        // rect, roundrect, ellipse, stripes, grid
    double r = 0;               // roundrect corner, circle, ring outer, arc, face size, stripes clip circle
    double inner = 0;           // ring
    int points = 5;             // star
    double r1 = 0, r2 = 0;      // star
    std::vector<Vec2> pts;      // polygon, line, stripes clip: relative to `at`
    double from = 0, to = 360;  // arc, degrees counterclockwise
    std::string text, font = "font0";
    double size = 16;  // text
    std::string mood = "happy";
    int count = 4;          // stripes
    double ratio = 0.5;     // stripes: the painted share of each period
    std::string dir = "h";  // stripes: h, v, d (down to the right), a (up to the right)
    double cell = 8;        // grid
    double rot = 0;         // the layer turned about `at`, degrees counterclockwise
    double alpha = 1;
    Paint paint;
};

// One frame's animation values (interpolated from the picture's "anim").
struct FramePose {
    double rotate = 0, scale = 1, alpha = 1, hue = 0, bobY = 0;
    bool eyesClosed = false;
};

// Reads "layers" arrays; each problem is an error naming the file, the entry and the layer.
std::vector<ShapeLayer> parseLayers(const nlohmann::json& arr, int w, int h, const std::string& where,
                                    std::vector<std::string>& errors);
// "#RRGGBB" or "#AARRGGBB".
bool parseColour(const nlohmann::json& v, Colour& c, double& alpha);
Colour shiftHue(Colour c, double degrees);

// Paints the layers into the current target through Draw (which must be in its raster mode), turned and
// scaled about the origin as the pose says.
void paintLayers(Draw& draw, const std::vector<ShapeLayer>& layers, Vec2 origin, const FramePose& pose);

}  // namespace rt
