// The location selection dialog `Locsel`: a point and optional filters for the location search.
#pragma once

#include "startup/context.h"

namespace vk {

// Shows `Locsel` modally. OK with valid entries runs the location search and closes; a rejected
// entry is reported and the window stays open; CANCEL (Esc) closes with nothing changed.
void showLocationForm(Context& ctx);

}  // namespace vk
