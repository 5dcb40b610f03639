#include "database/records.h"

#include <gtest/gtest.h>

namespace vk {
namespace {

TEST(Records, StormRecordRoundTripsWithUnsignedRecordNumbers) {
    StormRecord in{"ANDREW      ", "HR", "0816", "0828", 175, 922, 1992, 40000, 65535};
    StormBytes bytes = encodeStorm(in);
    // Little-endian: the year 1992 = 0x07C8 at offset 27.
    EXPECT_EQ(bytes[27], 0xC8);
    EXPECT_EQ(bytes[28], 0x07);
    StormRecord out = decodeStorm(bytes.data());
    EXPECT_EQ(out.name, "ANDREW      ");
    EXPECT_EQ(out.category, "HR");
    EXPECT_EQ(out.startDate, "0816");
    EXPECT_EQ(out.endDate, "0828");
    EXPECT_EQ(out.peakWind, 175);
    EXPECT_EQ(out.lowestPressure, 922);
    EXPECT_EQ(out.year, 1992);
    EXPECT_EQ(out.firstObservation, 40000);
    EXPECT_EQ(out.lastObservation, 65535);
}

TEST(Records, ObservationKeepsNegativeLongitudeAndMissingValues) {
    Observation in{"0101", 600, 255, -630, 0, 0, 999, 999};
    Observation out = decodeObservation(encodeObservation(in).data());
    EXPECT_EQ(out.date, "0101");
    EXPECT_EQ(out.time, 600);
    EXPECT_EQ(out.latitude, 255);
    EXPECT_EQ(out.longitude, -630);
    EXPECT_EQ(out.pressure, 0);
    EXPECT_EQ(out.speed, 999);
    EXPECT_EQ(out.direction, 999);
}

TEST(Records, SectorIndexIsLittleEndianSinglePrecision) {
    SectorIndexBytes bytes = encodeSectorIndex({25080.0f, 1.0f, 70000.0f});
    // 25080.0f is 0x46C3F000.
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0xF0);
    EXPECT_EQ(bytes[2], 0xC3);
    EXPECT_EQ(bytes[3], 0x46);
    SectorIndexRecord out = decodeSectorIndex(bytes.data());
    EXPECT_EQ(out.sector, 25080.0f);
    EXPECT_EQ(out.lastEntry, 70000.0f);
}

TEST(Records, TwoDigitYear) {
    EXPECT_EQ(twoDigitYear(1985), "85");
    EXPECT_EQ(twoDigitYear(2005), "05");
}

}  // namespace
}  // namespace vk
