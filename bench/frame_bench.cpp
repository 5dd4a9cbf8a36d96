// The game's whole frame (logic, physics, drawing on the null backend) in rooms of 100 to 3,000
// shapes inside walls, beside a bare Box2D world holding copies of the same bodies, stepped with the
// same settings. The ratio of the two says what the runtime costs on top of the physics. Measured,
// never asserted.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "support/harness.hpp"

namespace {

// Squares and balls stacked from the floor up, a pixel apart, so the heap settles within a few frames
// and the physics works as hard as in a full room; walled in by tiles on every side.
test::RoomBuilder shapesRoom(int shapes) {
    constexpr int kTile = 32, kPitch = 33;
    int cols = static_cast<int>(std::ceil(std::sqrt(shapes)));
    int rows = (shapes + cols - 1) / cols;
    int w = cols * kPitch + 4 * kTile, h = rows * kPitch + 4 * kTile;
    test::RoomBuilder b("bench_shapes_" + std::to_string(shapes));
    b.gravity(0, 10).speed(60).size(w, h);
    for (int x = kTile / 2; x < w; x += kTile) b.place("map", x, kTile / 2).place("map", x, h - kTile / 2);
    for (int y = kTile + kTile / 2; y < h - kTile; y += kTile)
        b.place("map", kTile / 2, y).place("map", w - kTile / 2, y);
    for (int k = 0; k < shapes; ++k)
        b.place(k % 2 ? "circle" : "block", 2 * kTile + kPitch / 2 + (k % cols) * kPitch,
                h - kTile - kPitch / 2 - (k / cols) * kPitch);
    return b;
}

// A world of its own with a copy of every body and fixture of `src`, its gravity and no listeners.
std::unique_ptr<b2World> bareCopy(const b2World& src) {
    auto out = std::make_unique<b2World>(src.GetGravity());
    for (const b2Body* s = src.GetBodyList(); s; s = s->GetNext()) {
        b2BodyDef bd;
        bd.type = s->GetType();
        bd.position = s->GetPosition();
        bd.angle = s->GetAngle();
        bd.linearVelocity = s->GetLinearVelocity();
        bd.angularVelocity = s->GetAngularVelocity();
        bd.linearDamping = s->GetLinearDamping();
        bd.angularDamping = s->GetAngularDamping();
        bd.fixedRotation = s->IsFixedRotation();
        bd.bullet = s->IsBullet();
        bd.enabled = s->IsEnabled();
        bd.gravityScale = s->GetGravityScale();
        b2Body* d = out->CreateBody(&bd);
        for (const b2Fixture* f = s->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            d->CreateFixture(&fd);
        }
    }
    return out;
}

void BM_FrameBesideBareBox2D(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int shapes = static_cast<int>(state.range(0));
    test::TestGame g;
    g.room(shapesRoom(shapes));
    if (!g.error().empty()) {
        state.SkipWithError(g.error().c_str());
        return;
    }
    std::unique_ptr<b2World> bare = bareCopy(*g.game().physics().world());
    double gameSec = 0, bareSec = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        g.game().step();
        auto t1 = Clock::now();
        bare->Step(1.0f / 60.0f, 8, 3);
        auto t2 = Clock::now();
        gameSec += std::chrono::duration<double>(t1 - t0).count();
        bareSec += std::chrono::duration<double>(t2 - t1).count();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["game_ms"] = gameSec / n * 1e3;
    state.counters["box2d_ms"] = bareSec / n * 1e3;
    state.counters["ratio"] = bareSec > 0 ? gameSec / bareSec : 0;
    state.counters["bodies"] = g.game().physics().world()->GetBodyCount();
}

// A fixed number of frames per size, so every run measures the same stretch of the fall.
BENCHMARK(BM_FrameBesideBareBox2D)->Arg(100)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameBesideBareBox2D)->Arg(300)->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameBesideBareBox2D)->Arg(1000)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameBesideBareBox2D)->Arg(3000)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
