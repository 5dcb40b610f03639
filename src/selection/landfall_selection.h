// The landfall search as a selection: the storms that came ashore in a country, in one of its
// first-level areas or within a radius of a point become the selected list, so that the storm
// list, the charts and the analyses work on them like on any other selection.
#pragma once

#include <cstddef>
#include <string>

#include "atlas/atlas_types.h"
#include "selection/landfall_search.h"
#include "startup/selection.h"

namespace vk {

// Where the storms came ashore, as the main window says it.
struct LandfallSelection {
    std::string where;       // "IN FLORIDA, UNITED STATES", "IN UNITED STATES", "WITHIN 50 NMI OF MIAMI"
    std::string briefWhere;  // "IN FLORIDA", "IN UNITED STATES", "NEAR MIAMI"
};

struct LandfallRequest {
    LandfallQuery query;
    LandfallSelection shown;
};

// Replaces the selection by the storms of the landfalls found, in the atlas's storm order (by
// date): the selected list holds their storm index records, the observation list the stored
// six-hourly fix nearest in time to each storm's first landfall found, and the location marker
// is 0. Returns the number of storms; when there are none the selection stays as it was.
int selectByLandfall(Selection& selection, const Atlas& atlas, const LandfallRequest& request);

// " 602 STORMS WITH A LANDFALL IN UNITED STATES" in at most `width` columns: when that is too
// long, " 602 STORMS ASHORE IN UNITED STATES", then the brief place, then cut at the width.
std::string landfallCountText(int count, const LandfallSelection& landfall, std::size_t width);

}  // namespace vk
