// The storm database of the whole Atlantic record: opening it, and reading every storm index
// record and every observation one at a time, as the tracker and the selections do.
#include <benchmark/benchmark.h>

#include "atlantic_basin.h"

namespace {

void BM_OpenAtlanticDatabase(benchmark::State& state) {
    vk::bench::AtlanticBasin basin("vk-database-bench");
    for (auto _ : state) {
        vk::StormDatabase db;
        db.openStormDatabase(basin.directory());
        benchmark::DoNotOptimize(db.observationCount());
    }
}
BENCHMARK(BM_OpenAtlanticDatabase)->Unit(benchmark::kMillisecond);

void BM_ReadEveryAtlanticRecord(benchmark::State& state) {
    vk::bench::AtlanticBasin basin("vk-database-bench");
    vk::StormDatabase db;
    db.openStormDatabase(basin.directory());
    for (auto _ : state) {
        long windSum = 0;
        for (int n = 1; n <= db.stormCount(); ++n) {
            const vk::StormRecord storm = db.readStorm(n);
            for (int k = storm.firstObservation; k <= storm.lastObservation; ++k) windSum += db.readObservation(k).wind;
        }
        benchmark::DoNotOptimize(windSum);
    }
    state.counters["records"] = db.stormCount() + db.observationCount();
}
BENCHMARK(BM_ReadEveryAtlanticRecord)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
