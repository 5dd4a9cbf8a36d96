/*
 * Fits a logical screen into a window at one uniform scale and maps window points back through the
 * same fit. Both directions share the one rectangle calculation, so the picture and the pointer
 * cannot drift apart. An unusable size yields a rectangle of zero width and height, which the way
 * back tests for before it divides by the scale.
 */
#include "platform/gfx/letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace rt {

LetterboxRect letterbox(int winW, int winH, int logicalW, int logicalH) {
    LetterboxRect r;
    if (winW <= 0 || winH <= 0 || logicalW <= 0 || logicalH <= 0) return r;
    // The same float steps as SDL, so the picture and the input agree to the pixel.
    float want = static_cast<float>(logicalW) / static_cast<float>(logicalH);
    float real = static_cast<float>(winW) / static_cast<float>(winH);
    float scale;
    if (std::fabs(want - real) < 0.0001f) {
        scale = static_cast<float>(winW) / static_cast<float>(logicalW);
        r = {0, 0, winW, winH, scale};
    } else if (want > real) {  // bars above and below
        // A 1280 x 1024 window for 1024 x 768 gives scale 1.25, height 960 and a 32 pixel bar
        // above.
        scale = static_cast<float>(winW) / static_cast<float>(logicalW);
        int h = static_cast<int>(std::floor(logicalH * scale));
        r = {0, (winH - h) / 2, winW, h, scale};
    } else {  // bars left and right
        // A 1920 x 1080 window for 1024 x 768 gives scale 1.40625, width 1440 and a 240 pixel bar
        // on the left.
        scale = static_cast<float>(winH) / static_cast<float>(logicalH);
        int w = static_cast<int>(std::floor(logicalW * scale));
        r = {(winW - w) / 2, 0, w, winH, scale};
    }
    return r;
}

Vec2 windowToLogical(Vec2 p, int winW, int winH, int logicalW, int logicalH) {
    LetterboxRect r = letterbox(winW, winH, logicalW, logicalH);
    if (r.w <= 0 || r.h <= 0) return {0, 0};
    double x = (p.x - r.x) / r.scale, y = (p.y - r.y) / r.scale;
    return {std::clamp(x, 0.0, static_cast<double>(logicalW)),
            std::clamp(y, 0.0, static_cast<double>(logicalH))};
}

}  // namespace rt
