// Writes the five database files of one basin. Everything goes into a fresh directory next to
// the target first and is renamed into place only once all files are complete, so a failed
// import leaves the previous database as it was.
#pragma once

#include <filesystem>

#include "sector_builder.h"
#include "storm_conversion.h"

namespace vk::tools {

void writeDatabase(const ConvertedDatabase& db, const SectorTables& sectors, const std::filesystem::path& outputDir);

}  // namespace vk::tools
