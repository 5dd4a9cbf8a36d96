/*
 * Stands in for a renderer: each draw call is stored in order, sprites and triangle batches in
 * separate lists, so tests can inspect them until reset() empties both.
 */
#pragma once
// A draw sink that keeps what the particle systems draw, for the particle tests.
#include <vector>

#include "platform/particles/particles.hpp"

namespace rt::test {

struct RecordedSprite {
    ParticlePicture pic;
    double frame, x, y, xs, ys, angle;
    Colour tint;
    double alpha;
    Blend blend;
};

struct RecordedTriangles {
    std::vector<Vertex> verts;
    Blend blend;
};

class RecordingSink : public ParticleDrawSink {
public:
    void sprite(const ParticlePicture& pic, double frame, double x, double y, double xs, double ys,
                double angleCcw, Colour tint, double alpha, Blend blend) override {
        // The record is filled by position, so the fields of RecordedSprite must keep the order of
        // these arguments.
        sprites.push_back({pic, frame, x, y, xs, ys, angleCcw, tint, alpha, blend});
    }
    void triangles(const std::vector<Vertex>& verts, Blend blend) override {
        // Stores a copy of the vertices, so the caller may reuse its buffer.
        batches.push_back({verts, blend});
    }

    size_t vertexCount() const {
        size_t n = 0;
        for (const auto& b : batches) n += b.verts.size();
        return n;
    }
    void reset() {
        sprites.clear();
        batches.clear();
    }

    std::vector<RecordedSprite> sprites;
    std::vector<RecordedTriangles> batches;
};

}  // namespace rt::test
