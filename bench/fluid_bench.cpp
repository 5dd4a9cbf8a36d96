// The particle fluid in a full room: 1,000 and 3,000 particles of sticky liquid (and 1,000 steel
// balls) lying in a walled room beside a row of shapes. One fluid step alone, and the whole frame
// around it. Measured, never asserted; the fluid step should stay well under a millisecond at 1,000.
#include <benchmark/benchmark.h>

#include "support/harness.hpp"

namespace {

test::RoomBuilder fluidRoom() {
    test::RoomBuilder b("bench_fluid");
    b.gravity(0, 10).speed(60).size(1024, 768);
    for (int x = 16; x < 1024; x += 32) b.place("map", x, 752).place("map", x, 16);
    for (int y = 48; y < 752; y += 32) b.place("map", 16, y).place("map", 1008, y);
    for (int k = 0; k < 12; ++k) b.place(k % 2 ? "circle" : "block", 120 + k * 70, 300);
    return b;
}

// The particles on a grid a diameter apart over the room's floor, then a second of settling.
void fill(test::TestGame& g, int n, uint32_t flags) {
    rt::Fluid& f = g.game().fluid();
    f.setMaxCount(n);
    f.setDensity(flags & rt::Fluid::Powder ? 10 : 0.6);
    for (int k = 0; f.count() < n; ++k) {
        double x = 40 + (k % 160) * 6, y = 730 - (k / 160) * 6;
        f.create(flags, {x, y}, {0, 0}, rt::Colour::White, 0.8, 1);
    }
    g.run(60);
}

void runFluid(benchmark::State& state, bool wholeFrame, uint32_t flags) {
    test::Options o;
    o.drawing = false;
    test::TestGame g(o);
    g.room(fluidRoom());
    fill(g, static_cast<int>(state.range(0)), flags);
    for (auto _ : state) {
        if (wholeFrame)
            g.run(1);
        else
            g.game().fluid().step();
    }
    state.counters["particles"] = g.game().fluid().count();
    state.counters["neighbours"] =
        g.game().fluid().neighbourPairs() / static_cast<double>(g.game().fluid().count());
}

void BM_FluidStep(benchmark::State& s) {
    runFluid(s, false, rt::Fluid::Viscous | rt::Fluid::Tensile);
}
void BM_FluidStepSteelBalls(benchmark::State& s) {
    runFluid(s, false, rt::Fluid::Powder);
}
void BM_FluidRoomFrame(benchmark::State& s) {
    runFluid(s, true, rt::Fluid::Viscous | rt::Fluid::Tensile);
}

BENCHMARK(BM_FluidStep)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FluidStepSteelBalls)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FluidRoomFrame)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
