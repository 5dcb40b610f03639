// The storm display dialog `Dspstorm`: the selected storms one per line, the observations of one
// of them, their charts and graphs, and the printout of the table that is showing.
#pragma once

#include "dialogs/chart_screens.h"
#include "startup/context.h"

namespace vk {

// Shows `Dspstorm` modally over the whole screen. TEMP.DAT (and TEMP2.DAT while a storm's
// observations show) are written in the current directory and deleted again before it returns,
// also when it is left by an exception (the window closed, the script ended).
// PLOT and GRAPH open their screens through `charts`.
void showStormListForm(Context& ctx, ChartScreens charts = {});

}  // namespace vk
