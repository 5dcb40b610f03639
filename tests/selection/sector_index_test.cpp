#include "database/sector_index.h"

#include <gtest/gtest.h>

#include "selection_fixture.h"

namespace vk::testing {
namespace {

class SectorIndexTest : public SelectionFixture {};

TEST_F(SectorIndexTest, FindsTheFirstMiddleAndLastSectorsOfTheIndex) {
    struct Case {
        int sector;
        int first;
        int last;
    };
    for (const Case& c : {Case{24079, 1, 1}, Case{kBusySector, 2, 7}, Case{30090, 8, 8}}) {
        const std::optional<SectorSpan> span = findSector(directory.path(), c.sector);
        ASSERT_TRUE(span) << c.sector;
        EXPECT_EQ(span->firstEntry, c.first) << c.sector;
        EXPECT_EQ(span->lastEntry, c.last) << c.sector;
    }
}

TEST_F(SectorIndexTest, SectorsMissingBelowBetweenAndAboveTheIndexAreNotFound) {
    for (int sector : {1001, 24080, 25079, 25081, 90180}) EXPECT_FALSE(findSector(directory.path(), sector)) << sector;
}

TEST_F(SectorIndexTest, ReadsTheEntriesOfASectorInFileOrder) {
    const std::vector<SectorEntry> entries = readSectorEntries(directory.path(), {2, 7});
    const std::vector<SectorEntry> expected = busySectorEntries();
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i].stormRecord, expected[i].stormRecord) << i;
        EXPECT_EQ(entries[i].observationRecord, expected[i].observationRecord) << i;
    }
}

// Start-up refuses storms without a sector index; a search never creates the files empty.
TEST(SectorIndexFiles, AbsentFilesFindNothingAndAreNotCreated) {
    fixtures::ScratchDirectory empty{"no-sectors"};
    EXPECT_FALSE(findSector(empty.path(), kBusySector));
    EXPECT_TRUE(readSectorEntries(empty.path(), {1, 2}).empty());
    EXPECT_FALSE(std::filesystem::exists(empty / "SECTORIX.DAT"));
    EXPECT_FALSE(std::filesystem::exists(empty / "SECTORDA.DAT"));
}

TEST(SectorIndexFiles, EntryRecordNumbersAboveSignedSixteenBitsReadUnsigned) {
    fixtures::ScratchDirectory dir{"big-records"};
    fixtures::writeSectorIndex(dir.path(), {{25080, {{40000, 65000}}}});
    const std::vector<SectorEntry> entries = readSectorEntries(dir.path(), *findSector(dir.path(), 25080));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].stormRecord, 40000);
    EXPECT_EQ(entries[0].observationRecord, 65000);
}

TEST(SectorNumber, JoinsWholeDegreesAndEasternPacificLongitudesStayBelowAThousand) {
    EXPECT_EQ(sectorNumber(25, 80), 25080);
    EXPECT_EQ(sectorNumber(25, 180), 25180);
    EXPECT_EQ(sectorNumber(25, 180) / 1000, 25);
}

}  // namespace
}  // namespace vk::testing
