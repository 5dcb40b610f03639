// The one-storm chart view with map area selection.
#pragma once

#include "startup/context.h"

namespace vk {

inline constexpr const char* kChartNotAvailable = "CHART NOT AVAILIABLE ";
// runChartView's result when the current map is 0: nothing is drawn, and the caller, which owns
// the window layer, shows kChartNotAvailable.
inline constexpr int kChartViewNoMap = -1;

// Charts the current storm, starting on the current map (the storm list sets map 1), until the
// user leaves. Returns 0, kChartViewNoMap, or the result code of a background picture that could
// not be drawn.
int runChartView(Context& ctx);

// Lets the user pick a sub-area map on the drawn whole-basin chart; returns 1..n or 99 (quit).
// Asked for by a click in the key line, it first follows the pointer.
int selectMapArea(Context& ctx, bool askedByClick);

}  // namespace vk
