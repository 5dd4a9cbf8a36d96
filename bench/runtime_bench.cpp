// Frames per second of a headless room: 60 loose pieces and walls under a held finger,
// logic plus physics (drawing on the null backend). Measured, never asserted.
#include <benchmark/benchmark.h>

#include <cmath>

#include "common/kinds.hpp"
#include "support/harness.hpp"

static void BM_FeelRoomFrame(benchmark::State& state) {
    test::TestGame g;
    std::string err;
    auto def = g.game().rooms().loadFile(test::dataDir() + "/rooms/dev/feel.json", err);
    if (!def) {
        state.SkipWithError(err.c_str());
        return;
    }
    if (!g.game().startWith(*def, err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    // The finger circles through the heap for as long as the benchmark runs.
    int f = 0;
    for (auto _ : state) {
        ++f;
        if (f == 1) g.game().input().fingerDown(0, {500, 400});
        double a = f * 0.02;
        g.game().input().fingerMove(0, {512 + 250 * std::cos(a), 384 + 200 * std::sin(a)});
        g.game().step();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["instances"] = static_cast<double>(g.game().world().size());
}
BENCHMARK(BM_FeelRoomFrame)->Unit(benchmark::kMicrosecond);

static void BM_Near(benchmark::State& state) {
    test::TestGame g;
    std::string err;
    auto def = g.game().rooms().loadFile(test::dataDir() + "/rooms/dev/feel.json", err);
    if (!def || !g.game().startWith(*def, err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(g.game().world().near(300, 300, game::kind::dev_loose, 1 + (n++ % 10)));
    }
}
BENCHMARK(BM_Near);
