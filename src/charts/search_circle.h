// The circle of a distance search on a chart, drawn where the location search draws its box.
#pragma once

#include "selection/distance_selection.h"
#include "startup/context.h"

namespace vk {

// The pixel colour of the circle, the one the location box is drawn in.
inline constexpr std::uint8_t kSearchCircleAttribute = 15;

// Draws the circle of `search` on the current map window as straight pieces between points
// five degrees of bearing apart, each point projected as the map projects a fix.
void drawSearchCircle(Context& ctx, const DistanceSelection& search);

}  // namespace vk
