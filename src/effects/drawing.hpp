#pragma once
// Procedural drawing for draw handlers: jagged electric bolts and ropes tiled from a picture. Both
// keep no state between calls and leave the draw colour and alpha as they found them.
#include <string_view>

#include "platform/gfx/draw.hpp"
#include "platform/util/rng.hpp"

namespace game {

// One bolt from (x1, y1) to (x2, y2) in the draw colour in force: corners at random steps of
// stepMin..stepMax pixels along the line, thrown sideways by offsetMin..offsetMax. Callers draw two
// to four bolts between the same points in a frame, each with its own course.
void drawLightning(double x1, double y1, double x2, double y2, double stepMin, double stepMax,
                    double offsetMin, double offsetMax);
// A rope from (x1, y1) toward (x2, y2): copies of the picture laid end to end along the line, each
// turned to it, stopping short of the end by up to one piece.
void drawRope(double x1, double y1, double x2, double y2, rt::SpriteId spr);
void drawRope(double x1, double y1, double x2, double y2, std::string_view spr);

namespace effects {

// The same on a given Draw and random stream.
void drawLightning(rt::Draw& d, rt::Rng& rng, double x1, double y1, double x2, double y2, double stepMin,
                   double stepMax, double offsetMin, double offsetMax);
// pieceWidth: the picture's width; 0 or less draws nothing.
void drawRope(rt::Draw& d, double x1, double y1, double x2, double y2, rt::SpriteId spr, double pieceWidth);

// A bolt never has more segments than this, however long or fine.
inline constexpr int kMaxBoltSegments = 5000;

}  // namespace effects

}  // namespace game
