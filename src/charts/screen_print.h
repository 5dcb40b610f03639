// Printing the chart screen as it is shown.
#pragma once

#include "startup/context.h"

namespace vk {

// With graphics printing off, draws the explanatory message on the chart; otherwise prints the
// screen through the print palette, framed, and restores the chart palette.
void printChartScreen(Context& ctx);

}  // namespace vk
