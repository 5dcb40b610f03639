// The distance selection dialog `Distsel`: a place or a position, a radius and the optional
// filters of the distance search.
#pragma once

#include "atlas/atlas_types.h"
#include "startup/context.h"

namespace vk {

// Shows `Distsel` modally. OK with valid entries runs the distance search over `atlas` and
// closes (a place name that several towns start with first shows them to choose from); a
// rejected entry is reported and the window stays open; CANCEL (Esc) closes with nothing changed.
void showDistanceForm(Context& ctx, const Atlas& atlas);

}  // namespace vk
