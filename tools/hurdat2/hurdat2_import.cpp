#include "hurdat2_import.h"

#include "database_writer.h"
#include "hurdat2_parser.h"
#include "sector_builder.h"
#include "storm_conversion.h"

namespace vk::tools {

void importHurdat2File(const std::filesystem::path& input, const std::filesystem::path& outputDir) {
    const std::string source = input.string();
    const ConvertedDatabase db = convertStorms(readHurdat2File(input), source);
    const SectorTables sectors = buildSectorTables(db, source);
    writeDatabase(db, sectors, outputDir);
}

}  // namespace vk::tools
