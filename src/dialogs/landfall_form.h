// The landfall selection dialog `Landsel`: the storms that came ashore in a country or one of its
// first-level areas chosen from lists, or within a radius of a place, with season and peak
// category filters.
#pragma once

#include "atlas/atlas_types.h"
#include "startup/context.h"

namespace vk {

// Shows `Landsel` modally. OK with valid entries that find storms makes them the selection and
// closes (a place name that several towns start with first shows them to choose from); a
// rejected entry, or one that finds no storm, is reported and the window stays open; CANCEL
// (Esc) closes with nothing changed.
void showLandfallForm(Context& ctx, const Atlas& atlas);

}  // namespace vk
