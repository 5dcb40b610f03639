// Time to open the storm list's closest-approach view of 200 storms of the Atlantic record, both
// orders: what the view does between the click and the list on screen.
#include <benchmark/benchmark.h>

#include "atlantic_basin.h"
#include "atlas/atlas_reader.h"
#include "listing/closest_approach_lines.h"
#include "platform/forms/form.h"
#include "platform/forms/list_box.h"
#include "selection/distance_selection.h"

namespace {

constexpr std::size_t kStorms = 200;

// The storms within 150 nmi of Miami, cut to the first 200.
void selectAroundMiami(vk::RunState& run, const vk::Atlas& atlas) {
    vk::DistanceRequest request;
    request.query.lat = 25.774, request.query.lon = -80.194;
    request.radius = 150;
    request.query.radiusKm = vk::toKilometres(request.radius, vk::DistanceUnit::NauticalMiles);
    request.pointName = "MIAMI";
    vk::selectByDistance(run.selection, atlas, request);
    vk::Selection& s = run.selection;
    if (s.selected.size() < kStorms) throw std::runtime_error("fewer than 200 storms within 150 nmi of Miami");
    auto cut = std::make_shared<vk::DistanceSelection>(*s.distance);
    cut->approaches.resize(kStorms);
    s.selected.resize(kStorms);
    s.observations.resize(kStorms);
    s.selectedCount = s.matchCount = static_cast<int>(kStorms);
    s.distance = std::move(cut);
}

void BM_ClosestApproachView(benchmark::State& state) {
    vk::bench::AtlanticBasin basin("vk-closest-approach-bench");
    vk::StormDatabase db;
    db.openStormDatabase(".");
    const vk::Atlas atlas = vk::readAtlas("STORMS.gpkg");
    vk::RunState run;
    selectAroundMiami(run, atlas);
    const auto order = state.range(0) == 0 ? vk::ApproachOrder::Distance : vk::ApproachOrder::Date;
    vk::forms::Form form("Dspstorm", {0, 0, 25, 80});
    auto& list = form.add<vk::forms::ListBox>("List3", vk::forms::Rect{3, 1, 21, 57});
    for (auto _ : state) {
        list.clear();
        const std::vector<int> positions = vk::approachOrder(*run.selection.distance, order);
        for (std::string& line : vk::writeClosestApproachFile(db, run, positions)) list.addItem(std::move(line));
    }
    state.counters["lines"] = static_cast<double>(list.count());
}
BENCHMARK(BM_ClosestApproachView)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
