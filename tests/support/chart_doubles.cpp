#include "support/chart_doubles.h"

#include <filesystem>

#include "platform/forms/window_layer.h"

namespace vk::testing {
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

ChartScreens chartDoubles() {
    ChartScreens charts;
    charts.chartView = [](Context& ctx) {
        chartCalls().push_back(recordCall(ctx, "chart view"));
        return chartViewResult;
    };
    charts.windPressureGraph = [](Context& ctx, const std::string& headerYear) {
        ChartCall call = recordCall(ctx, "graph");
        call.headerYear = headerYear;
        chartCalls().push_back(call);
        ctx.run.singleStorm = false;
    };
    return charts;
}

std::vector<ChartCall>& chartCalls() {
    static std::vector<ChartCall> calls;
    return calls;
}

void setChartViewResult(int result) { chartViewResult = result; }

void resetChartDoubles() {
    chartCalls().clear();
    chartViewResult = 0;
}

}  // namespace vk::testing
