// Writes the five database files of one basin into a folder, normally the staging folder of a
// BasinStaging, which makes them current together.
#pragma once

#include <filesystem>

#include "sector_builder.h"
#include "storm_conversion.h"

namespace vk::tools {

// Throws std::runtime_error naming the file and the system's reason when one cannot be written
// completely (a full disk, a file size limit).
void writeDatabaseFiles(const ConvertedDatabase& db, const SectorTables& sectors, const std::filesystem::path& folder);

}  // namespace vk::tools
