// The game's whole frame (logic, physics, drawing on the null backend) in rooms of 100 to 3,000
// shapes inside walls, beside a bare Box2D world holding copies of the same bodies, stepped with the
// same settings. The ratio of the two says what the runtime costs on top of the physics. Measured,
// never asserted.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <time.h>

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

// This thread's processor time in seconds: the machine may be shared, and time spent waiting for a
// processor belongs to neither side.
double cpuSeconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void BM_FrameBesideBareBox2D(benchmark::State& state) {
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
        double t0 = cpuSeconds();
        g.game().step();
        double t1 = cpuSeconds();
        bare->Step(1.0f / 60.0f, 8, 3);
        double t2 = cpuSeconds();
        gameSec += t1 - t0;
        bareSec += t2 - t1;
    }
    double n = static_cast<double>(state.iterations());
    state.counters["game_ms"] = gameSec / n * 1e3;
    state.counters["box2d_ms"] = bareSec / n * 1e3;
    state.counters["ratio"] = bareSec > 0 ? gameSec / bareSec : 0;
    state.counters["bodies"] = g.game().physics().world()->GetBodyCount();
}

// The same two seconds of every room, from the drop until the heap has settled and before its
// bodies fall asleep (a sleeping heap costs Box2D almost nothing, which says little about either).
BENCHMARK(BM_FrameBesideBareBox2D)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);

}  // namespace
