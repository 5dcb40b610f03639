#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "charts/tracker.h"
#include "database/config_files.h"
#include "hurdat2_import.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "startup/context.h"

namespace {

namespace fs = std::filesystem;

// The imported Atlantic basin with the whole-basin picture, the current directory while it lives.
class AtlanticBasin {
public:
    AtlanticBasin() : directory_(fs::temp_directory_path() / "vk-tracker-bench") {
        fs::remove_all(directory_);
        fs::create_directories(directory_);
        vk::tools::importHurdat2File(fs::path(VK_HURDAT2_DIR) / "hurdat2-atlantic.txt", directory_);
        fs::copy_file(fs::path(VK_SOURCE_DIR) / "data/atlantic/MAPS.DAT", directory_ / "MAPS.DAT");
        const fs::path picture = fs::path(VK_MAP_PICTURES_DIR) / "ATLFULL.GIF";
        if (!fs::exists(picture)) throw std::runtime_error("build the map pictures first: " + picture.string());
        fs::copy_file(picture, directory_ / "ATLFULL.GIF");
        fs::current_path(directory_);
        db.openStormDatabase(directory_);
    }
    ~AtlanticBasin() {
        db.close();
        fs::current_path(fs::temp_directory_path());
        fs::remove_all(directory_);
    }

    vk::StormDatabase db;

private:
    fs::path directory_;
};

void BM_TrackerWholeAtlantic(benchmark::State& state) {
    AtlanticBasin basin;
    int fixes = 0;
    for (auto _ : state) {
        vk::platform::HeadlessOptions options;
        options.outputDir = (fs::temp_directory_path() / "vk-tracker-bench-out").string();
        options.idleStepMs = 0;  // virtual time passes only in the finished picture's waits
        options.endWhenScriptDone = false;
        options.script = vk::platform::parseScript("key x\nwait 100\nkey Enter\n", "bench");
        auto platform = vk::platform::makeHeadlessPlatform(options);
        vk::RunState run;
        run.mapTable = vk::readMapTable("MAPS.DAT");
        run.mapCount = run.mapTable.count();
        run.currentMap = 1;
        for (int n = 1; n <= basin.db.stormCount(); ++n) run.selection.selected.push_back(n);
        run.selection.selectedCount = basin.db.stormCount();
        vk::Context ctx{run, basin.db, *platform};
        if (vk::runTracker(ctx) != 0) state.SkipWithError("the background picture could not be drawn");
        fixes = basin.db.observationCount();
    }
    state.counters["storms"] = basin.db.stormCount();
    state.counters["fixes"] = fixes;
}
BENCHMARK(BM_TrackerWholeAtlantic)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
