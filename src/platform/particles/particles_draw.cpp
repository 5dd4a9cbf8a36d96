// The particle systems' way onto the game's Draw. Kept apart from the facility so that the facility
// itself needs nothing of the renderer.
#include "platform/gfx/draw.hpp"
#include "platform/particles/particles.hpp"

namespace rt {

namespace {

class DrawSink final : public ParticleDrawSink {
public:
    explicit DrawSink(Draw& d) : d_(d) {}

    void sprite(const ParticlePicture& pic, double frame, double x, double y, double xs, double ys,
                double angleCcw, Colour tint, double alpha, Blend blend) override {
        if (pic.id != kNoSprite)
            d_.sprite(pic.id, frame, x, y, xs, ys, angleCcw, tint, alpha, blend);
        else
            d_.sprite(pic.name, frame, x, y, xs, ys, angleCcw, tint, alpha, blend);
    }

    void triangles(const std::vector<Vertex>& verts, Blend blend) override { d_.triangles(-1, verts, blend); }

private:
    Draw& d_;
};

}  // namespace

void ParticleWorld::draw(SystemH s, Draw& d) const {
    DrawSink sink(d);
    draw(s, sink);
}

}  // namespace rt
