#pragma once
// Room background pictures by number, from assets/backgrounds.json: procedural layers like the
// sprites', painted at their own size (512 x 384) and drawn at the room's scale.
#include <string>
#include <vector>

#include "platform/gfx/picture.hpp"

namespace rt {

struct BackgroundDef {
    int number = 0;
    std::string name;
    int w = 512, h = 384;
    std::vector<ShapeLayer> layers;
};

class BackgroundSet {
public:
    // { "0": { "name": "paper", "size": [512, 384], "layers": [...] }, ... }
    bool load(const std::string& path, std::vector<std::string>& errors);
    bool loadText(const std::string& text, const std::string& file, std::vector<std::string>& errors);
    const BackgroundDef* find(int number) const;
    const std::vector<BackgroundDef>& all() const { return defs_; }

private:
    std::vector<BackgroundDef> defs_;
};

}  // namespace rt
