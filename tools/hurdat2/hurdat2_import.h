// Imports one NOAA HURDAT2 best-track file as a basin's storm database and sector index.
#pragma once

#include <filesystem>

namespace vk::tools {

// Reads `input` and writes STRMINDX.DAT, STRMDATA.DAT, YEARINDX.DAT, SECTORIX.DAT and
// SECTORDA.DAT into `outputDir` (created when absent), all replaced in one step (basin_staging.h).
// Throws std::runtime_error naming the file, the line and what is wrong, also for an input
// without a single fix; on failure a database already in outputDir is untouched.
void importHurdat2File(const std::filesystem::path& input, const std::filesystem::path& outputDir);

}  // namespace vk::tools
