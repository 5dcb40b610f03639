// Imports one NOAA HURDAT2 best-track file as a basin's storm database, sector index and storm
// atlas.
#pragma once

#include <filesystem>
#include <string>

namespace vk::tools {

inline constexpr const char* kImporterVersion = "vkimport 1.0";

// Reads `input` and writes STRMINDX.DAT, STRMDATA.DAT, YEARINDX.DAT, SECTORIX.DAT, SECTORDA.DAT
// and the storm atlas STORMS.gpkg into `outputDir` (created when absent), all replaced in one
// step (basin_staging.h). Throws std::runtime_error naming the file, the line and what is wrong,
// also for an input without a single fix; on failure the files already in outputDir are
// untouched. Returns the one-line summary of the edition written.
std::string importHurdat2File(const std::filesystem::path& input, const std::filesystem::path& outputDir);

}  // namespace vk::tools
