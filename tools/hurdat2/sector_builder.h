// Builds the sector index for location searches. A sector is the 1 x 1 degree box centred on a
// whole-degree point; each storm gets one entry in every sector its track passes through,
// pointing at the stored fix nearest its closest approach to the sector's centre.
#pragma once

#include <string>
#include <vector>

#include "database/records.h"
#include "storm_conversion.h"

namespace vk::tools {

struct SectorTables {
    std::vector<SectorIndexRecord> index;  // ascending sector number
    std::vector<SectorEntry> entries;      // contiguous per sector, storms in record order
};

// Whole degree of a position in tenths, rounded as the location form rounds (floor(v + 0.5)).
int wholeDegree(int tenths);

// Sector number of the sector holding a point given in tenths north / west.
int sectorOfPosition(int latitudeTenths, int longitudeTenths);

// Sectors with a whole-degree longitude below 1 (east of Greenwich) or a latitude below 0
// (south of the equator) are not indexed: their numbers would collide with other sectors.
bool isIndexedSector(int wholeLatitude, int wholeLongitude);

// The sectors one storm passes through, each with the record number of its nearest fix.
struct StormSector {
    int sector = 0;
    int observationRecord = 0;
};
std::vector<StormSector> sectorsOfStorm(const StormRecord& storm, const std::vector<Observation>& observations);

// Throws Hurdat2Error, naming sourceName, when the entries could not all be numbered.
SectorTables buildSectorTables(const ConvertedDatabase& db, const std::string& sourceName);

}  // namespace vk::tools
