// Intensity change of the storms of a location selection around their fix in the sector.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "database/storm_database.h"
#include "startup/selection.h"

namespace vk {

// Counts by row (strengthened, remained the same, weakened) and column (prior 6 hours,
// next 6, 12 and 24 hours).
struct IntensityChangeCounts {
    float total = 0;
    std::array<std::array<float, 4>, 3> counts{};
};

IntensityChangeCounts countIntensityChanges(const Selection& selection, const StormDatabase& db);

// The lines printed into the analysis panel `picanal`, from its top-left text position.
std::vector<std::string> formatStormAnalysis(const IntensityChangeCounts& counts);

}  // namespace vk
