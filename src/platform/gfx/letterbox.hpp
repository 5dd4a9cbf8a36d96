#pragma once
// Where the logical 1024 x 768 screen sits in a window of any size (letterboxed, centred, aspect kept,
// computed as SDL_RenderSetLogicalSize does), and the way back from window pixels to logical ones.
#include "platform/util/vec2.hpp"

namespace rt {

struct LetterboxRect {
    int x = 0, y = 0, w = 0, h = 0;  // window pixels
    double scale = 1;                // window pixels per logical pixel
};

LetterboxRect letterbox(int winW, int winH, int logicalW = 1024, int logicalH = 768);

// A window point to the logical screen. Points on the bars clamp to the nearest screen edge, so a press
// just beside the picture still lands on it.
Vec2 windowToLogical(Vec2 windowPx, int winW, int winH, int logicalW = 1024, int logicalH = 768);

}  // namespace rt
