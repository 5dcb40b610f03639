#include "charts/tracker.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "charts/chart_input.h"
#include "charts/chart_screen.h"
#include "charts/cities.h"
#include "charts/screen_print.h"
#include "charts/track_plot.h"
#include "text/format_string.h"
#include "startup/mouse_services.h"

namespace vk {

namespace {

using Panel = std::array<const char*, 5>;

constexpr Panel kPlottingPanel = {" PLOT OPTIONS ", "X - Sound     ", "D - Stats     ", "S - Start/Stop",
                                  "Q - Quit      "};
constexpr Panel kFinishedPanel = {" PLOT OPTIONS ", "R - Return    ", "P - Print     ", "    Screen    ",
                                  "C - City names"};
// Keys of the panel's four text rows (27 to 30) for a click there.
constexpr std::array<const char*, 4> kPlottingZones = {"X", "D", "S", "Q"};
constexpr std::array<const char*, 4> kFinishedZones = {"R", "P", "P", "C"};

constexpr int kPanelFirstRow = 26;
constexpr int kPanelRightX = 112;
constexpr int kPanelTopY = 400;
constexpr int kPanelTitleBottomY = 414;
constexpr int kZoneTopY = 416;  // first pixel row of the panel's key rows
constexpr int kZoneHeight = 16;
constexpr const char* kStatusHeader = "STORM NAME   DATE   TIME  WIND  PRES";
constexpr int kStatusColumn = 20;
constexpr int kStatusLeftX = 151, kStatusRightX = 440, kStatusTopY = 447;
constexpr std::uint8_t kEndDotOutline = 8;
constexpr std::uint8_t kEndDotFill = 15;

enum class Phase { Plotting, Finished };
enum class Animation { Continue, Quit };

// What one tracker run keeps while it draws: the pen of every track, the status box switch (D)
// and the end-of-track dot's size. Sound (X) rides on the pen, which plays each fix's tone.
struct TrackerState {
    PlotPen pen;
    bool showStats = true;
    float dotRadius = 0;
};

void drawPanel(Context& ctx, Phase phase) {
    platform::Display& display = ctx.platform.display();
    const Panel& panel = phase == Phase::Plotting ? kPlottingPanel : kFinishedPanel;
    for (std::size_t i = 0; i < panel.size(); ++i)
        display.printGraphicsText(kPanelFirstRow + static_cast<int>(i), 1, panel[i], kTextAttribute);
    display.line(kPanelRightX, kChartHeight, kPanelRightX, kPanelTopY, kTextAttribute);
    display.line(kPanelRightX, kPanelTopY, 0, kPanelTopY, kTextAttribute);
    display.line(0, kPanelTitleBottomY, kPanelRightX, kPanelTitleBottomY, kTextAttribute);
}

void drawStatusBox(Context& ctx) {
    platform::Display& display = ctx.platform.display();
    display.printGraphicsText(29, kStatusColumn, kStatusHeader, kTextAttribute);
    display.box(kStatusLeftX, kStatusTopY, kStatusRightX, kChartHeight, kTextAttribute, false);
    display.line(kStatusLeftX, 462, kStatusRightX, 462, kTextAttribute);
}

std::string statusLine(const RunState& run, const StormRecord& storm, const Observation& fix) {
    const std::string pressure = fix.pressure > 0 ? formatUsing("#######", fix.pressure) : "       ";
    return storm.name + fix.date + twoDigitYear(storm.year) + formatUsing("######", fix.time) +
           formatUsing("#####", displaySpeed(run, fix.wind)) + pressure;
}

// The status box of the fix being drawn. Printing text cells is the costly part of a fix, so the
// header and frame are drawn again only when the last segment may have crossed them, and of the
// fix line only the characters that changed are printed; the screen ends up the same as when
// everything is drawn again at every fix.
class StatusBox {
public:
    // The next show draws everything (the box was hidden or something else drew over it).
    void invalidate() { shown_.clear(); }

    void show(Context& ctx, const std::string& line, Point from, Point to) {
        if (shown_.size() != line.size() || crossesBox(from, to)) {
            drawStatusBox(ctx);
            printChanged(ctx, line, std::string(line.size(), '\0'));
        } else {
            printChanged(ctx, line, shown_);
        }
        shown_ = line;
    }

private:
    static bool crossesBox(Point from, Point to) {
        // One pixel of slack on each side for the fix marker's circle.
        const float left = std::min(from.x, to.x) - 1, right = std::max(from.x, to.x) + 1;
        const float top = std::min(from.y, to.y) - 1, bottom = std::max(from.y, to.y) + 1;
        return right >= kStatusLeftX && left <= kStatusRightX && bottom >= kStatusTopY && top <= kChartHeight;
    }

    static void printChanged(Context& ctx, const std::string& line, const std::string& before) {
        std::size_t i = 0;
        while (i < line.size()) {
            if (line[i] == before[i]) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < line.size() && line[end] != before[end]) ++end;
            ctx.platform.display().printGraphicsText(30, kStatusColumn + static_cast<int>(i), line.substr(i, end - i),
                                                     kTextAttribute);
            i = end;
        }
    }

    std::string shown_;
};

// A 2 x 2 degree box around the point of the last location search.
void drawLocationBox(Context& ctx, PlotPen& pen) {
    const int marker = ctx.run.selection.locationMarker;
    if (marker == 0) return;
    const int latitude = marker / 1000;
    const int longitude = marker - latitude * 1000;
    pen.mode = kPlotNewTrack;
    pen.boxMode = true;
    for (const int corner : {-1, +1}) {
        PlotFix fix{static_cast<float>(latitude + corner), static_cast<float>(longitude + corner), 0};
        plotTrackFix(ctx, pen, fix);
    }
    pen.boxMode = false;
}

void drawEndOfTrackDot(Context& ctx, const TrackerState& tracker) {
    platform::Display& display = ctx.platform.display();
    const Point at = tracker.pen.current;
    const int x = fixToInt(at.x), y = fixToInt(at.y);
    display.circle(x, y, static_cast<int>(std::lround(tracker.dotRadius)), kEndDotOutline);
    display.floodFill(x, y, kEndDotFill, kEndDotOutline);
}

// The key of this poll: typed, or a click in the panel (which beeps), or the right button.
std::string trackerKey(Context& ctx, ChartInput& input, Phase phase) {
    // A key wins over the mouse in the same turn.
    std::string key = input.readKey();
    if (!key.empty() || !ctx.run.mousePresent) return key;
    const PointerReading pointer = input.pollPointer();
    if (pointer.rightPressed) return phase == Phase::Plotting ? "Q" : "R";
    if (!pointer.leftPressed || pointer.x >= kPanelRightX + 1 || pointer.y < kZoneTopY) return key;
    ctx.platform.sound().beep();
    const auto& zones = phase == Phase::Plotting ? kPlottingZones : kFinishedZones;
    const int row = std::min((pointer.y - kZoneTopY) / kZoneHeight, static_cast<int>(zones.size()) - 1);
    return zones[static_cast<std::size_t>(row)];
}

void waitWhilePaused(Context& ctx, ChartInput& input) {
    while (trackerKey(ctx, input, Phase::Plotting) != "S") input.rest();
}

Animation handleAnimationKey(Context& ctx, ChartInput& input, TrackerState& tracker, StatusBox& status) {
    const std::string key = trackerKey(ctx, input, Phase::Plotting);
    if (key == "S") {
        waitWhilePaused(ctx, input);
    } else if (key == "D") {
        tracker.showStats = !tracker.showStats;
        status.invalidate();
    } else if (key == "X") {
        tracker.pen.sound = !tracker.pen.sound;
    } else if (key == "Q") {
        return Animation::Quit;
    }
    return Animation::Continue;
}

Animation animateStorm(Context& ctx, ChartInput& input, TrackerState& tracker, StatusBox& status, int stormRecord) {
    PlotPen& pen = tracker.pen;
    const StormRecord storm = ctx.db.readStorm(stormRecord);
    for (int k = storm.firstObservation; k <= storm.lastObservation; ++k) {
        const Observation observation = ctx.db.readObservation(k);
        PlotFix fix{static_cast<float>(observation.latitude) / 10, static_cast<float>(observation.longitude) / 10,
                    static_cast<float>(observation.wind)};
        const Point from = pen.previous;
        plotTrackFix(ctx, pen, fix);
        if (tracker.showStats) status.show(ctx, statusLine(ctx.run, storm, observation), from, pen.current);
        if (handleAnimationKey(ctx, input, tracker, status) == Animation::Quit) return Animation::Quit;
    }
    // The track may have crossed the panel.
    drawPanel(ctx, Phase::Plotting);
    drawEndOfTrackDot(ctx, tracker);
    status.invalidate();  // the dot may lie on the box
    pen.mode = kPlotNewTrack;
    return Animation::Continue;
}

void animateSelection(Context& ctx, ChartInput& input, TrackerState& tracker) {
    const Selection& selection = ctx.run.selection;
    StatusBox status;
    for (int i = 1; i <= selection.selectedCount; ++i) {
        const int stormRecord = selection.entry(i);
        if (stormRecord == kRemovedMark || stormRecord < 1 || stormRecord > ctx.db.stormCount()) continue;
        if (animateStorm(ctx, input, tracker, status, stormRecord) == Animation::Quit) return;
    }
}

void setUpChart(Context& ctx, TrackerState& tracker) {
    if (ctx.run.mousePresent) {
        detectMouse(ctx);
        showMouseCursor(ctx);
    }
    drawPanel(ctx, Phase::Plotting);
    // The box keeps the margin test the previous chart left; the tracks are never clipped.
    tracker.pen.clipToMargin = ctx.run.clipToMargin;
    drawLocationBox(ctx, tracker.pen);
    ctx.run.clipToMargin = tracker.pen.clipToMargin = false;
    tracker.pen.mode = kPlotNewTrack;
    if (tracker.showStats) drawStatusBox(ctx);
    tracker.pen.fixMarkers = true;
    tracker.pen.sound = true;
    tracker.pen.current = {-10, -10};
}

void showFinishedPicture(Context& ctx, ChartInput& input) {
    RunState& run = ctx.run;
    ctx.platform.sound().tone(600, 1);
    if (run.mousePresent) hideMouseCursor(ctx);
    drawPanel(ctx, Phase::Finished);
    if (run.mousePresent) showMouseCursor(ctx);
    for (;;) {
        const std::string key = trackerKey(ctx, input, Phase::Finished);
        if (key.empty()) {
            input.rest();
        } else if (key == "C") {
            labelCities(ctx);
        } else if (key == "P") {
            printChartScreen(ctx);
        } else {
            return;  // "R", the right button or any other key
        }
    }
}

}  // namespace

int runTracker(Context& ctx) {
    RunState& run = ctx.run;
    if (run.currentMap == 0) return 0;
    loadMapWindow(ctx, run.currentMap);
    TrackerState tracker;
    tracker.dotRadius = trackerDotRadius(run.mapWindow.mapScale);
    run.mapWindow.markerRadius = markerRadius(run.mapWindow.mapScale);
    const GifResult result = prepareChartScreen(ctx);
    if (result != GifResult::Drawn) return static_cast<int>(result);
    setUpChart(ctx, tracker);
    ChartInput input(ctx);
    animateSelection(ctx, input, tracker);
    showFinishedPicture(ctx, input);
    return 0;
}

}  // namespace vk
