// Track plotting: the tracker's thin segments with a tone per fix, and the chart view's thick
// segments with fix circles and labels. Both are called once per fix, in track order, and keep
// the track's continuity in the plot pen of the run state.
#pragma once

#include <cstdint>
#include <string>

#include "startup/context.h"

namespace vk {

// Latitudes that steer the pen instead of plotting a fix.
inline constexpr float kIgnoreFixLatitude = 999;
inline constexpr float kPenUpLatitude = 888;       // the next fix starts a new track
inline constexpr float kCircleModeLatitude = 777;  // plot mode 2
inline constexpr float kFloodModeLatitude = 555;   // plot mode 4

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
std::string chartFixLabel(const RunState& run, const Observation& fix);

// Whether a label starting at (startX, y) of `size` would touch an earlier label (attribute 14)
// on the scanned grid of every third column and three rows.
bool labelOverlapsEarlierLabel(const platform::Display& display, float startX, float y, float size);

// The tracker's routine: the wind comes from run.plot.currentWind. In plot mode 2 the position is
// read as degrees.minutes and rewritten in place as decimal degrees.
void plotTrackFix(Context& ctx, float& latitude, float& longitude);

// The chart view's routine: position and wind from run.plot, date, time and pressure from
// run.plot.currentObservation.
void plotChartFix(Context& ctx);

}  // namespace vk
