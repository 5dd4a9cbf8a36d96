// The cost of a frame of particles: 5000 live particles updated and drawn, half pictures and half
// built-in disks, kept steady by streams (100 births a frame, each living 50 frames).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/gfx/draw.hpp"
#include "platform/gfx/null_backend.hpp"
#include "platform/gfx/sprites.hpp"
#include "platform/particles/particles.hpp"

namespace {

struct Scene {
    rt::Rng rng{1};
    rt::ParticleWorld pw{rng};
    rt::SystemH ps = pw.createSystem();

    explicit Scene(rt::SpriteId picture) {
        rt::TypeH disks = pw.createType(), pictures = pw.createType();
        for (rt::TypeH t : {disks, pictures}) {
            pw.setLife(t, 50, 50);
            pw.setSize(t, 0.1, 0.4, 0.01, 0.05);
            pw.setSpeed(t, 3, 5, -0.05, 0.5);
            pw.setDirection(t, 0, 360, 1, 5);
            pw.setOrientation(t, 0, 50, 2, 0, true);
            pw.setColour(t, rt::Colour{255, 0, 0}, rt::Colour{0, 255, 0}, rt::Colour{0, 0, 255});
            pw.setAlpha(t, 0.5, 1, 0);
        }
        pw.setShape(disks, rt::ParticleShape::Disk);
        pw.setSprite(pictures, picture, false, false, false);
        for (rt::TypeH t : {disks, pictures}) {
            rt::EmitterH e = pw.createEmitter(ps);
            pw.setRegion(e, 400, 600, 300, 400, rt::RegionShape::Ellipse);
            pw.stream(ps, e, t, 50);
        }
        for (int i = 0; i < 60; ++i) pw.update();
    }
};

// Counts what a draw would hand on, so the facility's own drawing work is measured without a device.
class CountingSink : public rt::ParticleDrawSink {
public:
    void sprite(const rt::ParticlePicture&, double, double, double, double, double, double, rt::Colour,
                double, rt::Blend) override {
        ++items;
    }
    void triangles(const std::vector<rt::Vertex>& verts, rt::Blend) override { items += verts.size(); }
    size_t items = 0;
};

void BM_ParticlesUpdate(benchmark::State& state) {
    Scene scene(rt::kNoSprite);
    for (auto _ : state) scene.pw.update();
    state.counters["live"] = scene.pw.liveParticles();
}
BENCHMARK(BM_ParticlesUpdate);

void BM_ParticlesUpdateAndDrawToSink(benchmark::State& state) {
    Scene scene(rt::SpriteId{0});
    CountingSink sink;
    for (auto _ : state) {
        scene.pw.update();
        scene.pw.draw(scene.ps, sink);
    }
    benchmark::DoNotOptimize(sink.items);
    state.counters["live"] = scene.pw.liveParticles();
}
BENCHMARK(BM_ParticlesUpdateAndDrawToSink);

void BM_ParticlesUpdateAndDrawNullBackend(benchmark::State& state) {
    rt::SpriteSet sprites;
    std::vector<std::string> errors;
    sprites.loadText(R"({"spr_part_square": {"size": [8, 8], "origin": [4, 4],
                       "layers": [{"shape": "roundrect", "w": 8, "h": 8, "r": 1, "fill": "#ffffff"}]}})",
                     "bench", errors);
    rt::SpriteId picture = sprites.find("spr_part_square");
    if (picture == rt::kNoSprite) {
        state.SkipWithError("the bench picture did not load");
        return;
    }
    rt::NullBackend backend;
    rt::Draw draw(backend, sprites);
    Scene scene(picture);
    for (auto _ : state) {
        scene.pw.update();
        draw.beginFrame(rt::View{});
        scene.pw.draw(scene.ps, draw);
        draw.present();
    }
    state.counters["live"] = scene.pw.liveParticles();
}
BENCHMARK(BM_ParticlesUpdateAndDrawNullBackend);

}  // namespace
