// A storm's track as an OGR geometry: every fix in time order, cut into parts at the 180°
// meridian; the atlas file and every export write it the same way.
#pragma once

#include <ogr_geometry.h>

#include <memory>

#include "atlas/atlas_types.h"

namespace vk {

// Null for a storm of a single position, which draws no line.
std::unique_ptr<OGRGeometry> trackLine(const Atlas& atlas, const AtlasStorm& storm);

}  // namespace vk
