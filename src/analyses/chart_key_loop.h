// What the analysis charts share once drawn: the ready signal and the return/print key loop.
#pragma once

#include <functional>

#include "startup/context.h"

namespace vk {

// The dark blue background (palette attribute 0) the graphs are drawn on instead of the map's tan.
void setGraphBackground(platform::Display& display);

// The 600 Hz tick that says the chart is complete, then the pointer (when a mouse is present).
void announceChartReady(Context& ctx);

// Polls keys and mouse until the user leaves: "P" or a left click on the print prompt calls
// `print` and carries on; any other key, a right click or a left click on the return prompt ends.
void runChartKeyLoop(Context& ctx, const std::function<void()>& print);

}  // namespace vk
