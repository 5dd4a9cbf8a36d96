#pragma once
// Procedural drawing behind the services drawLightning and drawRope (common/services.hpp): jagged
// electric bolts and ropes tiled from a picture, on a given Draw and random stream. Both keep no
// state between calls and leave the draw colour and alpha as they found them.
#include "platform/gfx/draw.hpp"
#include "platform/util/rng.hpp"

namespace game {

namespace effects {

// drawLightning on a given Draw and random stream.
void drawLightning(rt::Draw& d, rt::Rng& rng, double x1, double y1, double x2, double y2, double stepMin,
                   double stepMax, double offsetMin, double offsetMax);
// pieceWidth: the picture's width; 0 or less draws nothing.
void drawRope(rt::Draw& d, double x1, double y1, double x2, double y2, rt::SpriteId spr, double pieceWidth);

// A bolt never has more segments than this, however long or fine.
inline constexpr int kMaxBoltSegments = 5000;

}  // namespace effects

}  // namespace game
