// Printing the chart screen as it is shown.
#pragma once

#include <string>

#include "startup/context.h"

namespace vk {

// With graphics printing off, draws the explanatory message on the chart; otherwise prints the
// screen through the print palette, framed, and restores the chart palette. The job is named
// after the current map as the chart menu calls it.
void printChartScreen(Context& ctx);
// The same for a screen that shows no map, under its own job name.
void printChartScreen(Context& ctx, const std::string& jobTitle);

}  // namespace vk
