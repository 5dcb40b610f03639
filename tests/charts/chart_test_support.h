// A chart context over a headless platform in a scratch directory that is also the current
// directory while the test runs (the charts read their files from there).
#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "database/storm_database.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "startup/context.h"
#include "support/fixture_database.h"

namespace vk::testing {

class ChartContext {
public:
    // `idleStepMs`: the virtual time a poll that finds nothing to do lets pass.
    explicit ChartContext(double idleStepMs = platform::HeadlessOptions{}.idleStepMs)
        : directory_("charts"),
          previous_(std::filesystem::current_path()),
          platform_(platform::makeHeadlessPlatform(options(directory_.path(), idleStepMs))) {
        std::filesystem::current_path(directory_.path());
    }
    ~ChartContext() { std::filesystem::current_path(previous_); }
    ChartContext(const ChartContext&) = delete;
    ChartContext& operator=(const ChartContext&) = delete;

    Context& context() { return context_; }
    RunState& run() { return run_; }
    platform::Display& display() { return platform_->display(); }
    const std::filesystem::path& directory() const { return directory_.path(); }

private:
    static platform::HeadlessOptions options(const std::filesystem::path& directory, double idleStepMs) {
        platform::HeadlessOptions options;
        options.outputDir = (directory / "headless").string();
        options.idleStepMs = idleStepMs;
        return options;
    }

    fixtures::ScratchDirectory directory_;
    std::filesystem::path previous_;
    RunState run_;
    StormDatabase db_;
    std::unique_ptr<platform::Platform> platform_;
    Context context_{run_, db_, *platform_};
};

// Map-table row with the given edges; scale and width as given.
inline MapRecord mapRecord(float north, float west, float south, float east, float scale, float width,
                           std::string stem = "MAP") {
    MapRecord map;
    map.scale = scale;
    map.northLatitude = north;
    map.westLongitude = west;
    map.southLatitude = south;
    map.eastLongitude = east;
    map.centreLatitude = (north + south) / 2;
    map.centreLongitude = (west + east) / 2;
    map.widthDegrees = width;
    map.imageStem = std::move(stem);
    return map;
}

// The ways to leave an analysis chart's key loop, with or without printing it first: a script of
// the chart's headless session and whether the screen was printed.
struct ChartKeyCase {
    const char* what;
    std::string script;
    bool printed;
};

inline const std::vector<ChartKeyCase>& chartKeyCases() {
    static const std::vector<ChartKeyCase> cases = {
        {"P prints, Enter leaves", "key p\nkey Enter", true},
        {"a click on the print prompt prints", "click 500 470\nkey x", true},
        {"a click on the return prompt leaves", "click 100 470\nkey p", false},
        {"a right click leaves", "click 300 200 right\nkey p", false},
    };
    return cases;
}

// Where the headless printer writes the first screen print of a chart run in `directory`.
inline std::filesystem::path firstScreenPrint(const std::filesystem::path& directory) {
    return directory / "headless" / "printed.txt-screen-1.png";
}

using PixelSet = std::set<std::pair<int, int>>;

// The pixels of the graphics screen that hold `attribute`.
inline PixelSet pixelsOf(const platform::Display& display, std::uint8_t attribute) {
    PixelSet found;
    for (int y = 0; y < platform::Display::kHeight; ++y)
        for (int x = 0; x < platform::Display::kWidth; ++x)
            if (display.pixel(x, y) == attribute) found.insert({x, y});
    return found;
}

}  // namespace vk::testing
