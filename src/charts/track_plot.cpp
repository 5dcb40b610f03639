#include "charts/track_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "charts/chart_screen.h"
#include "charts/vector_font.h"

namespace vk {

namespace {

constexpr float kMarginDegrees = 5;
constexpr std::uint8_t kBoxAttribute = 15;
constexpr std::uint8_t kFormationDotAttribute = 14;
constexpr std::uint8_t kFixCircleAttribute = 6;
constexpr std::uint8_t kFillAttribute = 0;
constexpr std::uint8_t kFillBoundaryAttribute = 8;
constexpr double kToneTicks = 1;

int pixelOf(float coordinate) { return fixToInt(coordinate); }

// Handles the reserved latitudes; true when the fix was one of them and nothing is to be drawn.
bool steerPen(PlotPen& pen, float latitude) {
    if (latitude == kIgnoreFixLatitude) return true;
    if (latitude == kPenUpLatitude) {
        pen.mode = kPlotNewTrack;
        return true;
    }
    if (latitude == kCircleModeLatitude) {
        pen.mode = kPlotCircleMarkers;
        return true;
    }
    if (latitude == kFloodModeLatitude) {
        pen.mode = kPlotFloodFill;
        return true;
    }
    return false;
}

// 25.30 (25 degrees 30 minutes) becomes 25.5.
float degreesMinutesToDegrees(float value) {
    const float whole = std::trunc(value);
    return whole + (value - whole) / 0.6f;
}

// The opening shared by both routines after the reserved latitudes: margin test, projection and
// the start of a new track. False when the fix is dropped.
bool placeFix(const RunState& run, PlotPen& pen, const PlotFix& fix) {
    if (pen.clipToMargin && !insideMargin(run.mapWindow, fix.latitude, fix.longitude)) return false;
    const ScreenPoint at = projectToScreen(run.mapWindow, fix.latitude, fix.longitude);
    pen.current = {static_cast<float>(at.x), static_cast<float>(at.y)};
    if (pen.mode == kPlotNewTrack) {
        pen.previous = pen.current;
        pen.mode = kPlotDrawing;
    }
    return true;
}

void drawSegment(platform::Display& display, const PlotPen& pen, int dx, int dy, std::uint8_t attribute) {
    display.line(pixelOf(pen.previous.x) + dx, pixelOf(pen.previous.y) + dy, pixelOf(pen.current.x) + dx,
                 pixelOf(pen.current.y) + dy, attribute);
}

// Five parallel lines: the segment itself and one shifted a pixel each way.
void drawThickSegment(platform::Display& display, const PlotPen& pen, std::uint8_t attribute) {
    constexpr int kShifts[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& shift : kShifts) drawSegment(display, pen, shift[0], shift[1], attribute);
}

std::string timeText(int time) {
    const std::string digits = "0000" + std::to_string(std::abs(time));
    return digits.substr(digits.size() - 4);
}

void drawFixLabel(Context& ctx, const PlotPen& pen, const ChartFix& fix) {
    const RunState& run = ctx.run;
    if (suppressesFixLabels(run.fixLabelOption)) return;
    platform::Display& display = ctx.platform.display();
    const float startX = pen.current.x + static_cast<float>(pen.chartLabelOffset) + 5;
    const float y = pen.current.y;
    if (startX < 0 || startX > kChartWidth || y < 0 || y > kChartHeight) return;
    if (labelOverlapsEarlierLabel(display, startX, y, run.labelSize)) return;
    const TextRequest request{.text = chartFixLabel(run, fix),
                              .centre = {},
                              .start = {startX, y},
                              .size = run.labelSize,
                              .colour = kFixLabelAttribute,
                              .wideSpacing = false};
    drawVectorText(display, request);
}

int circleRadius(float radius) { return static_cast<int>(std::lround(radius)); }

}  // namespace

std::uint8_t intensityBandAttribute(float windMph) {
    if (windMph <= 74) return 1;
    if (windMph <= 110) return 9;
    if (windMph <= 154) return 6;
    return 13;
}

int fixToneHz(float windMph) {
    if (windMph <= 39) return 0;
    if (windMph <= 74) return 100;
    if (windMph <= 99) return 200;
    if (windMph <= 125) return 300;
    if (windMph <= 140) return 500;
    if (windMph <= 154) return 700;
    return 900;
}

bool insideMargin(const MapWindow& window, float latitude, float longitude) {
    return window.southLatitude - kMarginDegrees <= latitude && latitude <= window.northLatitude + kMarginDegrees &&
           window.eastLongitude - kMarginDegrees <= longitude && longitude <= window.westLongitude + kMarginDegrees;
}

bool onScreen(const Point& point) {
    return point.x >= 0 && point.x <= kChartWidth && point.y >= 0 && point.y <= kChartHeight;
}

int labelRowStep(float size) {
    constexpr int kSteps[] = {3, 4, 4, 5, 6};  // sizes 3..7
    const int nearest = std::clamp(static_cast<int>(std::lround(size)), 3, 7);
    return kSteps[nearest - 3];
}

std::string chartFixLabel(const RunState& run, const ChartFix& fix) {
    const Observation& o = fix.observation;
    const std::string pressure = o.pressure > 0 ? " " + std::to_string(o.pressure) : "";
    return o.date + fix.twoDigitYear + "/" + timeText(o.time) + " " + std::to_string(displaySpeed(run, o.wind)) + " " +
           pressure;
}

bool labelOverlapsEarlierLabel(const platform::Display& display, float startX, float y, float size) {
    const int step = labelRowStep(size);
    // Only the part on the screen can hold a label: a huge size must not make the walk long, and
    // counting the steps keeps it moving where adding 3 to a large float would not.
    const float endX = std::min(startX + 85 + 17.5f * std::fabs(size - 3), static_cast<float>(kChartWidth));
    for (int i = 0;; ++i) {
        const float px = startX + 3.0f * static_cast<float>(i);
        if (!(px <= endX)) break;
        for (const float py : {y - static_cast<float>(step), y, y + static_cast<float>(step)}) {
            if (!(px > 0 && px < kChartWidth && py > 0 && py < kChartHeight)) continue;
            if (display.pixel(pixelOf(px), pixelOf(py)) == kFixLabelAttribute) return true;
        }
    }
    return false;
}

void plotTrackFix(Context& ctx, PlotPen& pen, PlotFix& fix) {
    if (steerPen(pen, fix.latitude)) return;
    if (pen.mode == kPlotCircleMarkers) {
        fix.latitude = degreesMinutesToDegrees(fix.latitude);
        fix.longitude = degreesMinutesToDegrees(fix.longitude);
    }
    if (!placeFix(ctx.run, pen, fix)) return;

    platform::Display& display = ctx.platform.display();
    const int x = pixelOf(pen.current.x), y = pixelOf(pen.current.y);
    if (pen.mode == kPlotFormationDots) {
        display.circle(x, y, 1, kFormationDotAttribute);
        return;
    }
    if (!onScreen(pen.previous) && !onScreen(pen.current)) {
        pen.previous = pen.current;
        return;
    }
    if (pen.boxMode) {
        if (pen.current.x == pen.previous.x && pen.current.y == pen.previous.y) return;
        display.box(pixelOf(pen.previous.x), pixelOf(pen.previous.y), x, y, kBoxAttribute, false);
        return;
    }
    if (pen.sound) ctx.platform.sound().tone(fixToneHz(fix.wind), kToneTicks);
    drawSegment(display, pen, 0, 0, intensityBandAttribute(fix.wind));
    if (pen.fixMarkers) display.circle(x, y, 1, kTextAttribute);
    pen.previous = pen.current;
}

void plotChartFix(Context& ctx, PlotPen& pen, const ChartFix& fix) {
    if (steerPen(pen, fix.at.latitude)) return;
    if (!placeFix(ctx.run, pen, fix.at)) return;

    platform::Display& display = ctx.platform.display();
    const int x = pixelOf(pen.current.x), y = pixelOf(pen.current.y);
    if (pen.mode == kPlotCircleMarkers) {
        display.circle(x, y, ctx.run.mapWindow.markerRadius, kTextAttribute);
        return;
    }
    if (pen.mode == kPlotFloodFill) {
        // The fill is all this mode does; the caller goes on with the remaining fixes.
        display.floodFill(x, y, kFillAttribute, kFillBoundaryAttribute);
        return;
    }
    drawThickSegment(display, pen, intensityBandAttribute(fix.at.wind));
    drawFixLabel(ctx, pen, fix);
    if (pen.fixMarkers) display.circle(x, y, circleRadius(pen.chartFixCircleRadius), kFixCircleAttribute);
    pen.previous = pen.current;
}

}  // namespace vk
