// Landfalls beyond the "L" records, and the places that name them.
#pragma once

#include <vector>

#include "atlas/atlas_types.h"
#include "gazetteer_input.h"

namespace vk::tools {

// For every season in which the file holds no "L" record at all, adds a landfall wherever a
// storm's track, interpolated linearly in time, goes from sea onto land while the storm is a
// tropical or subtropical cyclone (status TD, TS, HU, SD or SS at the fix before). Returns how
// many were added.
int inferLandfalls(Atlas& atlas, const LandMask& land);

// The nearest place (great circle) to each landfall, as "Homestead, Florida, United States".
void nameLandfalls(Atlas& atlas, const std::vector<Place>& places);

}  // namespace vk::tools
