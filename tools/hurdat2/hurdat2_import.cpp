#include "hurdat2_import.h"

#include "basin_staging.h"
#include "database_writer.h"
#include "hurdat2_parser.h"
#include "sector_builder.h"
#include "storm_conversion.h"

namespace vk::tools {

void importHurdat2File(const std::filesystem::path& input, const std::filesystem::path& outputDir) {
    const std::string source = input.string();
    const ConvertedDatabase db = convertStorms(readHurdat2File(input), source);
    // An empty database would replace a good one with nothing.
    if (db.storms.empty()) throw Hurdat2Error(source + ": no storms");
    const SectorTables sectors = buildSectorTables(db, source);
    BasinStaging staging(outputDir);
    writeDatabaseFiles(db, sectors, staging.folder());
    staging.commit();
}

}  // namespace vk::tools
