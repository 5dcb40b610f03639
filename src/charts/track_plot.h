// Track plotting: the tracker's thin segments with a tone per fix, and the chart view's thick
// segments with fix circles and labels. Both are called once per fix, in track order, and keep
// the track's continuity in the pen the chart hands them.
#pragma once

#include <cstdint>
#include <string>

#include "database/records.h"

#include "startup/context.h"

namespace vk {

// Latitudes that steer the pen instead of plotting a fix.
inline constexpr float kIgnoreFixLatitude = 999;
inline constexpr float kPenUpLatitude = 888;       // the next fix starts a new track
inline constexpr float kCircleModeLatitude = 777;  // plot mode 2
inline constexpr float kFloodModeLatitude = 555;   // plot mode 4

enum PlotMode : int {
    kPlotNewTrack = 0,
    kPlotDrawing = 1,
    kPlotCircleMarkers = 2,  // reserved latitude 777
    kPlotFloodFill = 4,      // reserved latitude 555
    kPlotFormationDots = 11,
};

// The pen of one chart: where its track stands and how the plotting routines draw. The chart
// owns it and hands it to every plotting call.
struct PlotPen {
    Point previous;
    Point current;
    int mode = kPlotNewTrack;
    bool clipToMargin = false;  // drop fixes beyond the 5-degree margin around the map window
    bool boxMode = false;       // plotTrackFix draws a rectangle instead of a segment
    bool fixMarkers = false;    // a circle at every fix
    bool sound = false;         // plotTrackFix sounds each fix's tone
    int chartLabelOffset = 0;   // the chart view's gap before a label: FIX(scale / 69.057 * 20)
    float chartFixCircleRadius = 0;
};

// A fix to plot: degrees north and west (or a reserved latitude), wind in mph.
struct PlotFix {
    float latitude = 0;
    float longitude = 0;
    float wind = 0;
};

// The chart view's fix: the position and wind, and what its label shows.
struct ChartFix {
    PlotFix at;
    Observation observation;   // date, time, wind and pressure of the label
    std::string twoDigitYear;  // of the storm
};

// Attribute of a segment ending at a fix of `windMph` (always decided in mph).
std::uint8_t intensityBandAttribute(float windMph);

// Tone frequency of a fix in Hz; 0 is a silent beat.
int fixToneHz(float windMph);

// The 5-degree margin around the map window inside which fixes are kept when clipping is on.
bool insideMargin(const MapWindow& window, float latitude, float longitude);

// 0 <= x <= 640 and 0 <= y <= 480, both bounds inclusive.
bool onScreen(const Point& point);

// Rows the label overlap test scans above and below a label's middle, by label size; sizes
// outside 3..7 take the step of the nearest size that has one.
int labelRowStep(float size);

// The chart view's fix label: MMDD, two-digit year, "/", HHMM, wind, pressure.
std::string chartFixLabel(const RunState& run, const ChartFix& fix);

// Whether a label starting at (startX, y) of `size` would touch an earlier label (attribute 14)
// on the scanned grid of every third column and three rows.
bool labelOverlapsEarlierLabel(const platform::Display& display, float startX, float y, float size);

// The tracker's routine. In plot mode 2 the position is read as degrees.minutes and rewritten in
// place as decimal degrees.
void plotTrackFix(Context& ctx, PlotPen& pen, PlotFix& fix);

// The chart view's routine.
void plotChartFix(Context& ctx, PlotPen& pen, const ChartFix& fix);

}  // namespace vk
