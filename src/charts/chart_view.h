// The one-storm chart view with map area selection.
#pragma once

#include "startup/context.h"

namespace vk {

// Charts the current storm, starting on the current map (the storm list sets map 1), until the
// user leaves. Returns 0, or the result code of a background picture that could not be drawn.
int runChartView(Context& ctx);

// Lets the user pick a sub-area map on the drawn whole-basin chart; returns 1..n or 99 (quit).
int selectMapArea(Context& ctx);

}  // namespace vk
