// The "CHOOSE A PLACE" window of the selection dialogs: the towns that a Place text matches,
// with their area and country, to pick one from.
#pragma once

#include <string>
#include <vector>

#include "atlas/atlas_types.h"
#include "platform/forms/window_layer.h"

namespace vk {

// Shows the choice modally over the dialog; the town picked (OK, Enter or a double-click on a
// line), or null when the user cancels.
const Place* choosePlace(forms::WindowLayer& windows, const std::string& text, const std::vector<const Place*>& matches);

}  // namespace vk
