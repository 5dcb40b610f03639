// The closest-approach view of the storm display: one line per storm of a distance selection,
// with how near it came, from where, when, how strong it was then and how long it stayed within
// the radius. Written to its own listing file, which the list box and the printout read.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "database/storm_database.h"
#include "listing/storm_list_lines.h"
#include "selection/distance_selection.h"
#include "startup/run_state.h"

namespace vk {

inline constexpr const char* kClosestApproachFile = "TEMP3.DAT";

// The caption names the search and the order; the wind column's unit follows the user's units.
ListingHeadings closestApproachHeadings(const DistanceSelection& search, ApproachOrder order, const RunState& run);

// Selected-list positions (0-based) in the order asked for: by closest distance or by the time of
// the closest approach.
std::vector<int> approachOrder(const DistanceSelection& search, ApproachOrder order);

// "2005 KATRINA   H1   10 NMI SW 082505 2230  70  985  5.5": the storm index record's year
// and name (9 characters), the category (or the status when not tropical), distance and compass point from
// the searched place, UTC date (MMDDYY) and time, wind in the user's units, pressure and hours
// inside. Winds convert from knots as the atlas keeps them.
std::string closestApproachLine(const StormRecord& storm, const ClosestApproach& approach, DistanceUnit unit,
                                const RunState& run);

// The lines of the selection's storms in `order`, written to TEMP3.DAT in `directory` and read back.
std::vector<std::string> writeClosestApproachFile(const StormDatabase& db, const RunState& run,
                                                  const std::vector<int>& order,
                                                  const std::filesystem::path& directory = ".");

}  // namespace vk
