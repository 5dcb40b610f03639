#include "support/chart_doubles.h"

#include <filesystem>

#include "analyses/wind_pressure_graph.h"
#include "charts/chart_view.h"
#include "platform/forms/window_layer.h"

namespace vk {
namespace testing {
namespace {

int chartViewResult = 0;

ChartCall recordCall(const Context& ctx, std::string chart) {
    const Selection& selection = ctx.run.selection;
    ChartCall call;
    call.chart = std::move(chart);
    call.currentStorm = ctx.run.currentStorm;
    call.currentMap = ctx.run.currentMap;
    call.singleStorm = ctx.run.singleStorm;
    call.windowsSuspended = ctx.windows && ctx.windows->suspended();
    call.firstSelected = selection.selectedCount > 0 ? selection.entry(1) : 0;
    call.stormListFileThere = std::filesystem::exists("TEMP.DAT");
    call.observationFileThere = std::filesystem::exists("TEMP2.DAT");
    return call;
}

}  // namespace

std::vector<ChartCall>& chartCalls() {
    static std::vector<ChartCall> calls;
    return calls;
}

void setChartViewResult(int result) { chartViewResult = result; }

void resetChartDoubles() {
    chartCalls().clear();
    chartViewResult = 0;
}

}  // namespace testing

int runChartView(Context& ctx) {
    testing::chartCalls().push_back(testing::recordCall(ctx, "chart view"));
    return testing::chartViewResult;
}

void drawWindPressureGraph(Context& ctx, const std::string& headerYear) {
    testing::ChartCall call = testing::recordCall(ctx, "graph");
    call.headerYear = headerYear;
    testing::chartCalls().push_back(call);
    ctx.run.singleStorm = "NO";
}

}  // namespace vk
