#include "hurdat2_import.h"

#include "atlas/atlas_schema.h"
#include "atlas_builder.h"
#include "atlas_edition.h"
#include "atlas_writer.h"
#include "basin_staging.h"
#include "database_writer.h"
#include "hurdat2_parser.h"
#include "sector_builder.h"
#include "storm_conversion.h"

namespace vk::tools {

std::string importHurdat2File(const std::filesystem::path& input, const std::filesystem::path& outputDir) {
    const std::string source = input.string();
    const std::vector<Hurdat2Storm> storms = readHurdat2File(input);
    const ConvertedDatabase db = convertStorms(storms, source);
    // An empty database would replace a good one with nothing.
    if (db.storms.empty()) throw Hurdat2Error(source + ": no storms");
    const SectorTables sectors = buildSectorTables(db, source);
    Atlas atlas = buildAtlas(storms);
    describeEdition(atlas, input, kImporterVersion);
    BasinStaging staging(outputDir);
    writeDatabaseFiles(db, sectors, staging.folder());
    writeAtlasFile(atlas, staging.folder() / atlas_schema::kFileName);
    staging.commit();
    return editionSummary(atlas);
}

}  // namespace vk::tools
