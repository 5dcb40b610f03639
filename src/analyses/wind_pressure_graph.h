// The wind/pressure graph of one storm.
#pragma once

#include <string>

#include "startup/context.h"

namespace vk {

// Draws the graph of the current storm (when the single-storm flag is set) or of the first selected storm,
// with `headerYear` printed after the name, and runs its key loop until the user leaves. The caller
// has suspended the window layer and returns to the text screen afterwards. Leaves the
// single-storm flag cleared.
void drawWindPressureGraph(Context& ctx, const std::string& headerYear);

}  // namespace vk
