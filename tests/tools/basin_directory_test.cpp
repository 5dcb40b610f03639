// The basin directories assembled by the build, read the way the program reads them at start-up.
#include <gtest/gtest.h>

#include <filesystem>

#include "database/config_files.h"
#include "database/sector_index.h"
#include "database/storm_database.h"

namespace vk {
namespace {

namespace fs = std::filesystem;

struct BasinCase {
    const char* name;
    int version;
    int busySector;  // a sector crossed by many storms of the basin
};

class BasinDirectory : public ::testing::TestWithParam<BasinCase> {
protected:
    fs::path dir = fs::path(VK_BINARY_DIR) / "basins" / GetParam().name;
};

// The printer and preference files are the user's to change in the basin directory, so only
// their presence is checked there; the defaults the build writes are checked at their source.
TEST_P(BasinDirectory, HoldsTheConfigurationTheProgramReads) {
    EXPECT_EQ(readBasinFile(dir / "VERSION.DAT"), GetParam().version);
    EXPECT_NO_THROW(readPreferences(dir / "GWPREF.DAT"));
    EXPECT_FALSE(readPrinterFile(dir / "LPT.DAT").empty());
    const fs::path defaults = fs::path(VK_SOURCE_DIR) / "data" / "common";
    const Preferences preferences = readPreferences(defaults / "GWPREF.DAT");
    EXPECT_EQ(preferences.fixLabelOption, "ON");
    EXPECT_EQ(preferences.labelSize, 4.0f);
    EXPECT_EQ(preferences.windUnitsOption, 2.0f);  // miles per hour
    EXPECT_EQ(readPrinterFile(defaults / "LPT.DAT"), "LPT1:");
}

TEST_P(BasinDirectory, HoldsTheImportedDatabase) {
    StormDatabase db;
    db.openStormDatabase(dir);
    EXPECT_GT(db.stormCount(), 1000);
    EXPECT_GT(db.yearCount(), 70);
    EXPECT_TRUE(findSector(dir, GetParam().busySector).has_value());
}

INSTANTIATE_TEST_SUITE_P(Basins, BasinDirectory,
                         ::testing::Values(BasinCase{"atlantic", 0, sectorNumber(25, 80)},
                                           BasinCase{"epac", 1, sectorNumber(15, 105)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vk
