#pragma once
// The game's pictures, read from assets/sprites.json: size, origin, frame count, layers of shapes per
// frame, the frames' animation and the collision mask. Rasterising is Draw's job; this is the data,
// so a headless run knows every size, frame count and mask without drawing anything.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/draw.hpp"
#include "platform/gfx/picture.hpp"

namespace rt {

// Interpolated over the frames (first value at frame 0, second at the last frame).
struct SpriteAnim {
    double rotate[2] = {0, 0};
    double scale[2] = {1, 1};
    double alpha[2] = {1, 1};
    double hue[2] = {0, 0};
    double bob = 0;  // pixels up and down, once around over the frames
    int blink = 0;   // the last n frames close the faces' eyes
};

struct SpriteDef {
    std::string name;
    int w = 32, h = 32;
    Vec2 origin{16, 16};
    int frames = 1;
    MaskShape mask;                               // relative to the origin
    std::vector<std::vector<ShapeLayer>> layers;  // one list for all frames, or one per frame
    SpriteAnim anim;
    bool fallback = false;  // the labelled grey box of a missing picture

    const std::vector<ShapeLayer>& layersOf(int frame) const;
    FramePose pose(int frame) const;
};

class SpriteSet {
public:
    // Reads the file; a broken entry is skipped with an error naming the file and the entry.
    bool load(const std::string& path, std::vector<std::string>& errors);
    // The same from text (tests); `file` names it in the errors.
    bool loadText(std::string_view json, const std::string& file, std::vector<std::string>& errors);

    SpriteId find(std::string_view name) const;
    const SpriteDef& get(SpriteId id) const;  // an unknown id gives a fallback picture
    int size() const { return static_cast<int>(defs_.size()); }

    // A 32 x 32 grey rounded box, origin at its centre, one frame, a box mask, labelled with the name.
    static SpriteDef makeFallback(std::string_view name);
    // Adds the fallback under that name (for kinds without a picture); an existing name is returned as is.
    SpriteId addFallback(std::string_view name);
    int fallbackCount() const;

private:
    std::vector<SpriteDef> defs_;
    std::map<std::string, SpriteId, std::less<>> index_;
};

}  // namespace rt
