// Storm tracks on the globe: positions between fixes (linear in time, the short way round across
// the 180° meridian) and the track cut into parts where it crosses that meridian, so that no
// segment of a map line spans the whole globe.
#pragma once

#include <span>
#include <vector>

#include "atlas/atlas_types.h"

namespace vk {

struct LonLat {
    double lon = 0;  // -180..180, east positive
    double lat = 0;
};

// The position a `fraction` (0..1) of the way from `from` to `to`.
LonLat interpolate(const AtlasFix& from, const AtlasFix& to, double fraction);

using TrackPart = std::vector<LonLat>;

// The track through `fixes` in order. A crossing of the 180° meridian ends one part on it and
// starts the next on the other side at the same latitude.
std::vector<TrackPart> trackParts(std::span<const AtlasFix> fixes);

}  // namespace vk
