#pragma once
// A record of every Draw call of the last frame, for tests: what was drawn, where and how.
// Draw clears it at beginFrame, so after a frame it holds exactly that frame's calls.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/draw.hpp"

namespace rt {

enum class DrawKind { Sprite, Text, Rect, Ellipse, Line, Triangles, Background };

struct DrawRecord {
    DrawKind what = DrawKind::Sprite;
    std::string name;  // sprite name, text string, background picture name
    std::string font;  // text only
    SpriteId sprite = kNoSprite;
    int frame = 0;             // sprite frame actually shown; background picture number
    bool fallback = false;     // a sprite drawn as the labelled grey box
    bool screenSpace = false;  // drawn while setScreenSpace(true)
    Vec2 pos;                  // as given: room pixels, or screen pixels in screen space
    Vec2 pos2;                 // second corner (rect, ellipse) or end point (line)
    Vec2 screen;               // pos on the logical screen
    Vec2 scale{1, 1};
    double angleCcw = 0;
    Vec2 size;  // text block size before scaling; background picture size
    // sprite: blend; text, rect: the four corners (top left, top right, bottom right, bottom left);
    // ellipse: centre, rim; line: its colour; background: the fill colour
    std::array<Colour, 4> colours{Colour::White, Colour::White, Colour::White, Colour::White};
    double alpha = 1;
    bool outline = false;  // rect, ellipse; background: the colour fill is on
};

class DrawLog {
public:
    void clear() { records_.clear(); }
    void add(DrawRecord r) { records_.push_back(std::move(r)); }

    const std::vector<DrawRecord>& records() const { return records_; }
    int count(DrawKind what) const;
    // Sprites (or texts, backgrounds) of that name.
    int count(DrawKind what, std::string_view name) const;
    const DrawRecord* find(DrawKind what, std::string_view name) const;
    std::vector<const DrawRecord*> all(DrawKind what, std::string_view name) const;
    // Every text drawn, in order.
    std::vector<std::string> texts() const;
    // The first text that contains the part.
    const DrawRecord* findText(std::string_view part) const;

private:
    std::vector<DrawRecord> records_;
};

}  // namespace rt
