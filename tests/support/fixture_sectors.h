// Small sector indexes for tests: a test lists sectors with their entries and gets
// SECTORIX.DAT and SECTORDA.DAT in a directory, in the real record formats.
#pragma once

#include <filesystem>
#include <vector>

#include "database/records.h"

namespace vk::fixtures {

struct FixtureSector {
    int sector = 0;
    std::vector<SectorEntry> entries;  // stored contiguously, in this order
};

// Writes both files for `sectors`, which must be in ascending order of sector number, into
// `directory`, replacing existing files. Entries are numbered from 1 in the order given.
void writeSectorIndex(const std::filesystem::path& directory, const std::vector<FixtureSector>& sectors);

}  // namespace vk::fixtures
