#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "atlantic_basin.h"
#include "charts/tracker.h"
#include "database/config_files.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "startup/context.h"

namespace {

namespace fs = std::filesystem;

void BM_TrackerWholeAtlantic(benchmark::State& state) {
    vk::bench::AtlanticBasin basin("vk-tracker-bench");
    vk::StormDatabase db;
    db.openStormDatabase(basin.directory());
    const fs::path output = fs::temp_directory_path() / "vk-tracker-bench-out";
    int fixes = 0;
    for (auto _ : state) {
        vk::platform::HeadlessOptions options;
        options.outputDir = output.string();
        options.idleStepMs = 0;  // virtual time passes only in the finished picture's waits
        options.endWhenScriptDone = false;
        options.script = vk::platform::parseScript("key Space\nwait 100\nkey Enter\n", "bench");
        auto platform = vk::platform::makeHeadlessPlatform(options);
        vk::RunState run;
        run.mapTable = vk::readMapTable("MAPS.DAT");
        run.mapCount = run.mapTable.count();
        run.currentMap = 1;
        for (int n = 1; n <= db.stormCount(); ++n) run.selection.selected.push_back(n);
        run.selection.selectedCount = db.stormCount();
        vk::Context ctx{run, db, *platform};
        if (vk::runTracker(ctx) != 0) state.SkipWithError("the background picture could not be drawn");
        fixes = db.observationCount();
    }
    fs::remove_all(output);
    state.counters["storms"] = db.stormCount();
    state.counters["fixes"] = fixes;
}
BENCHMARK(BM_TrackerWholeAtlantic)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
