// The sector index of the location search: SECTORIX.DAT (sorted sectors) and SECTORDA.DAT
// (the storm and fix of every sector entry). Each lookup opens its file for that lookup only.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "database/records.h"

namespace vk {

// The entries of one sector: SECTORDA.DAT records firstEntry..lastEntry inclusive.
struct SectorSpan {
    int firstEntry = 0;
    int lastEntry = 0;
};

// Sector number of a point given in whole degrees north and west.
inline int sectorNumber(int latitude, int longitude) { return latitude * 1000 + longitude; }

// Bisection over SECTORIX.DAT in `directory`; an absent file is created empty and finds nothing.
std::optional<SectorSpan> findSector(const std::filesystem::path& directory, int sector);

// The entries of `span` read from SECTORDA.DAT in `directory`, in record order.
std::vector<SectorEntry> readSectorEntries(const std::filesystem::path& directory, SectorSpan span);

}  // namespace vk
