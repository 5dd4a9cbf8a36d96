#pragma once
// The one drawing API of the game. It keeps the global draw colour and alpha, the view transform,
// the text layout and the sprite lookup, and turns everything into textured or coloured triangles
// on a RenderBackend (SDL on a window or a surface, or the null backend that draws nothing but
// keeps the same text metrics, so draw handlers run in every headless test).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/shape.hpp"
#include "platform/util/colour.hpp"
#include "platform/util/vec2.hpp"

namespace rt {

struct InstanceCore;
class RenderBackend;
class SpriteSet;
class DrawLog;
struct SpriteDef;
struct ShapeLayer;
struct FramePose;
struct TextLayout;

using SpriteId = int;  // index into the SpriteSet; -1 = none
inline constexpr SpriteId kNoSprite = -1;
using TextureId = int;  // backend texture; -1 = untextured

enum class Blend { Normal, Additive };

struct Vertex {
    Vec2 pos;  // room or screen pixels, as the current space says
    Colour colour;
    double alpha = 1;
    Vec2 uv;  // texture coordinates 0..1
};

struct TextStyle {
    double sep = -1;    // line pitch in unscaled pixels; < 0: the font's line height
    double wrapW = -1;  // wrap width in unscaled pixels; < 0: no wrapping
    double xs = 1, ys = 1;
    double angleCcw = 0;  // about the top-left corner
    std::array<Colour, 4> corners{Colour::White, Colour::White, Colour::White, Colour::White};
    // top left, top right, bottom right, bottom left
    double alpha = 1;
};

struct View {
    Vec2 pos{0, 0};
    Vec2 size{1024, 768};
    Box port{0, 0, 1024, 768};
};

class Draw {
public:
    Draw(RenderBackend& backend, const SpriteSet& sprites);
    ~Draw();

    // Frame control (the runtime calls these in the draw phase).
    void beginFrame(const View& view);
    void background(Colour fillColour, bool fill, int pictureNumber, double scale);
    void setScreenSpace(bool screen);  // true while onDrawGui runs
    void present();

    // An instance's own picture: sprite, frame, position, scale, angle, blend colour and alpha.
    void self(const InstanceCore& inst);
    // `mode` is how the picture mixes with what lies under it (additive for glowing particles).
    void sprite(SpriteId id, double frame, double x, double y, double xs = 1, double ys = 1,
                double angleCcw = 0, Colour blend = Colour::White, double alpha = 1,
                Blend mode = Blend::Normal);
    void sprite(std::string_view name, double frame, double x, double y, double xs = 1, double ys = 1,
                double angleCcw = 0, Colour blend = Colour::White, double alpha = 1,
                Blend mode = Blend::Normal);

    // Shapes. Corner colours: top left, top right, bottom right, bottom left.
    void rect(double x1, double y1, double x2, double y2, const std::array<Colour, 4>& colours, double alpha,
              bool outline);
    void rect(double x1, double y1, double x2, double y2, Colour c, double alpha, bool outline) {
        rect(x1, y1, x2, y2, {c, c, c, c}, alpha, outline);
    }
    void ellipse(double x1, double y1, double x2, double y2, Colour centre, Colour rim, double alpha,
                 bool outline);
    void circle(double x, double y, double r, Colour centre, Colour rim, double alpha, bool outline);
    void line(double x1, double y1, double x2, double y2, double width, Colour c, double alpha);
    void triangles(TextureId texture, const std::vector<Vertex>& verts, Blend blend = Blend::Normal);

    // Text in a font from assets/fonts.json ("font0"), drawn from its top-left corner.
    void text(std::string_view font, std::string_view str, double x, double y, const TextStyle& style = {});
    Vec2 textSize(std::string_view font, std::string_view str, const TextStyle& style = {});

    // The global draw colour and alpha persist across handlers and frames.
    void setColour(Colour c) { colour_ = c; }
    void setAlpha(double a) { alpha_ = a; }
    Colour colour() const { return colour_; }
    double alpha() const { return alpha_; }

    // Frees the cached pictures that the next frame does not draw, at that frame's end; the ones it
    // draws stay, so a room's first frame does not paint them all again.
    void flushTextures();
    int textureFlushes() const { return flushes_; }
    void setIntermediateSurface(bool on) { intermediate_ = on; }
    bool intermediateSurface() const { return intermediate_; }

    const SpriteSet& sprites() const { return sprites_; }
    RenderBackend& backend() { return backend_; }
    DrawLog& log();

    // Assets: <dataDir>/assets/fonts.json (font files looked for in <dataDir>/assets, then the system
    // font folders) and <dataDir>/assets/backgrounds.json. Problems are appended to errors; drawing
    // goes on with safe defaults (a fixed text metric, no background picture).
    bool loadAssets(const std::string& dataDir, std::vector<std::string>& errors);
    bool loadFonts(const std::string& fontsJson, const std::vector<std::string>& fontDirs,
                   std::vector<std::string>& errors);
    bool loadBackgrounds(const std::string& backgroundsJson, std::vector<std::string>& errors);
    // The pixel size a font is laid out at (its size in fonts.json; 32 without one).
    double fontSize(std::string_view font);

    // The view transform: room -> screen = (p - view.pos) * port.size / view.size + port.pos.
    const View& view() const;
    Vec2 toScreen(Vec2 room) const;
    Vec2 toRoom(Vec2 screen) const;
    bool screenSpace() const;
    // Pictures painted into textures so far (again for those a flush freed).
    int rasterisations() const;
    // Problems met while drawing (unknown font or background), each once.
    const std::vector<std::string>& errors() const;

private:
    struct Impl;  // the private state, shared by the drawing source files
    void drawPictureQuad(TextureId tex, const SpriteDef& def, double x, double y, double xs, double ys,
                         double angleCcw, Colour blend, double alpha, Blend mode);
    void drawText(std::string_view font, std::string_view str, double x, double y, const TextStyle& style,
                  const TextLayout* laidOut = nullptr);
    TextureId paintPicture(int w, int h, const std::vector<ShapeLayer>& layers, Vec2 origin,
                           const FramePose& pose);
    TextureId frameTexture(const SpriteDef& def, int frame, std::vector<TextureId>& textures);

    std::unique_ptr<Impl> impl_;
    RenderBackend& backend_;
    const SpriteSet& sprites_;
    Colour colour_ = Colour::White;
    double alpha_ = 1;
    int flushes_ = 0;
    bool intermediate_ = true;
};

}  // namespace rt
