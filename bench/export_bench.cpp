#include <benchmark/benchmark.h>

#include <filesystem>
#include <numeric>
#include <string>
#include <unistd.h>

#include "atlas/atlas_reader.h"
#include "export/storm_export.h"

namespace {

namespace fs = std::filesystem;

const vk::Atlas& atlantic() {
    static const vk::Atlas atlas = vk::readAtlas(std::string(VK_BASINS_DIR) + "/atlantic/STORMS.gpkg");
    return atlas;
}

// Every storm's track and every fix of the Atlantic record, written and put in place.
void exportEverything(benchmark::State& state, vk::ExportFormat format) {
    const vk::Atlas& atlas = atlantic();
    std::vector<int> storms(atlas.storms.size());
    std::iota(storms.begin(), storms.end(), 0);
    const fs::path directory = fs::temp_directory_path() / ("export-bench-" + std::to_string(getpid()));
    fs::create_directories(directory);
    vk::ExportRequest request;
    request.format = format;
    request.path = directory / ("all" + std::string(vk::exportExtension(format)));
    request.replace = true;
    for (auto _ : state) benchmark::DoNotOptimize(vk::exportStorms(atlas, storms, request));
    fs::remove_all(directory);
}

void BM_AtlanticToGeoPackage(benchmark::State& state) { exportEverything(state, vk::ExportFormat::GeoPackage); }
BENCHMARK(BM_AtlanticToGeoPackage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AtlanticToGeoJson(benchmark::State& state) { exportEverything(state, vk::ExportFormat::GeoJson); }
BENCHMARK(BM_AtlanticToGeoJson)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AtlanticToFlatGeobuf(benchmark::State& state) { exportEverything(state, vk::ExportFormat::FlatGeobuf); }
BENCHMARK(BM_AtlanticToFlatGeobuf)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
