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

// The entry range of sector index record `recordNumber` of the file `path`: DatabaseError
// naming both unless the fields are whole numbers from 1 to 2^24 with first <= last.
SectorSpan sectorSpanOf(const SectorIndexRecord& record, int recordNumber, const std::filesystem::path& path);

// Bisection over SECTORIX.DAT in `directory`; an absent file finds nothing and is not created
// (start-up has already refused a database with storms and no sector index).
std::optional<SectorSpan> findSector(const std::filesystem::path& directory, int sector);

// The entries of `span` read from SECTORDA.DAT in `directory`, in record order; an absent file
// holds none.
std::vector<SectorEntry> readSectorEntries(const std::filesystem::path& directory, SectorSpan span);

}  // namespace vk
