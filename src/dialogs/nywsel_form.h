// The name/year/wind selection dialog `nywsel`, opened by the main window after it has set the
// active function code (1 graph lookup, 3 name, 4 year, 5 strength selection).
#pragma once

#include <functional>

#include "startup/context.h"

namespace vk {

namespace forms {
class WindowLayer;
}

// Shows `nywsel` modally until OK has run a selection or CANCEL (Esc) is pressed.
void showNywselForm(Context& ctx);

// Runs a chart screen with every form hidden and brings the forms back afterwards, also when the
// chart throws, so a failing chart never leaves the window layer blank.
void runWithFormsSuspended(forms::WindowLayer& windows, const std::function<void()>& chart);

}  // namespace vk
