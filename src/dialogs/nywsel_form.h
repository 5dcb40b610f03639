// The name/year/wind selection dialog `nywsel`, opened by the main window after it has set the
// active function code (1 graph lookup, 3 name, 4 year, 5 strength selection).
#pragma once

#include "dialogs/chart_screens.h"
#include "startup/context.h"

namespace vk {

// Shows `nywsel` modally until OK has run a selection or CANCEL (Esc) is pressed; a graph lookup
// draws through `charts`.
void showNywselForm(Context& ctx, ChartScreens charts = {});

}  // namespace vk
