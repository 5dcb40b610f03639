// Time and peak memory of importing the full Atlantic HURDAT2 file into a basin directory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>

#include "hurdat2_import.h"

namespace {

void BM_ImportAtlantic(benchmark::State& state) {
    const std::filesystem::path input = std::filesystem::path(VK_HURDAT2_DIR) / "hurdat2-atlantic.txt";
    const std::filesystem::path output = std::filesystem::temp_directory_path() / "vk-import-bench";
    for (auto _ : state) vk::tools::importHurdat2File(input, output);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports the peak resident set in kilobytes.
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::filesystem::remove_all(output);
}
BENCHMARK(BM_ImportAtlantic)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
