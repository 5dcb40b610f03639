// The option parsing every vkquery subcommand shares and the readers of option values.
#include <gtest/gtest.h>

#include "query_options.h"

namespace vk::query {
namespace {

TEST(QueryOptions, ReadsDistancesWithTheirUnits) {
    struct Case {
        const char* text;
        double km;
        DistanceUnit unit;
    };
    for (const Case& c : {Case{"50nmi", 92.6, DistanceUnit::NauticalMiles}, Case{"50", 92.6, DistanceUnit::NauticalMiles},
                          Case{"100km", 100, DistanceUnit::Kilometres}, Case{"100 KM", 100, DistanceUnit::Kilometres},
                          Case{"60mi", 96.56064, DistanceUnit::Miles}, Case{"0.5nmi", 0.926, DistanceUnit::NauticalMiles}}) {
        DistanceUnit unit = DistanceUnit::Kilometres;
        EXPECT_NEAR(readDistanceKm("--radius", c.text, &unit), c.km, 1e-9) << c.text;
        EXPECT_EQ(unit, c.unit) << c.text;
    }
    for (const char* bad : {"", "nmi", "50 furlongs", "-5km", "5..0km", "50nmix"}) {
        EXPECT_THROW(readDistanceKm("--radius", bad), UsageError) << bad;
    }
}

TEST(QueryOptions, ReadsWindowsCategoriesHeadingsAndRanges) {
    const MonthDayWindow w = readMonthDayWindow("--window", "1115-0115");
    EXPECT_EQ(w.start, 1115);
    EXPECT_EQ(w.end, 115);
    EXPECT_TRUE(w.contains(1231) && w.contains(101) && !w.contains(1114));
    EXPECT_EQ(readMonthDayWindow("--window", "0229-0301").start, 229);
    for (const char* bad : {"0230-0301", "1301-0101", "815-0901", "0815", "0815-0901-1001", "08a5-0901", "0000-0101"}) {
        EXPECT_THROW(readMonthDayWindow("--window", bad), UsageError) << bad;
    }

    EXPECT_EQ(readCategory("--min-category", "ts"), Category::TS);
    EXPECT_EQ(readCategory("--min-category", "3"), Category::C3);
    for (const char* bad : {"0", "6", "TD", "cat3", ""}) EXPECT_THROW(readCategory("--min-category", bad), UsageError) << bad;

    const HeadingSector h = readHeading("--heading", "270-090");
    EXPECT_EQ(h.from, 270);
    EXPECT_EQ(h.to, 90);
    for (const char* bad : {"270", "270-361", "a-90", "-90"}) EXPECT_THROW(readHeading("--heading", bad), UsageError) << bad;

    const Range both = readRange("--speed", "5-15"), low = readRange("--speed", "64-"), high = readRange("--speed", "-10");
    EXPECT_TRUE(both.low == 5.0 && both.high == 15.0);
    EXPECT_TRUE(low.low == 64.0 && !low.high);
    EXPECT_TRUE(!high.low && high.high == 10.0);
    for (const char* bad : {"15-5", "-", "5", "a-b", "1-2-3"}) EXPECT_THROW(readRange("--speed", bad), UsageError) << bad;

    EXPECT_EQ(readYear("--from", "1992"), 1992);
    for (const char* bad : {"92", "19922", "199x"}) EXPECT_THROW(readYear("--from", bad), UsageError) << bad;
}

TEST(QueryOptions, ParsesCommonAndOwnOptionsBesidePositionalArguments) {
    std::string radius;
    bool flag = false;
    const std::vector<OptionSpec> own{
        {"--radius", "DIST", "radius", [&](std::string_view v) { radius = v; }},
        {"--flag", "", "a flag", [&](std::string_view) { flag = true; }},
    };
    const std::vector<std::string> args{"25", "-80.5", "--radius=100km", "--flag", "--basin", "dir",
                                        "--format", "CSV", "--units", "mph", "-o", "out.csv"};
    const ParsedCommand p = parseCommand(args, own);
    EXPECT_EQ(p.positional, (std::vector<std::string>{"25", "-80.5"}));
    EXPECT_EQ(radius, "100km");
    EXPECT_TRUE(flag);
    EXPECT_EQ(p.common.basin, "dir");
    EXPECT_EQ(p.common.format, OutputFormat::Csv);
    EXPECT_EQ(p.common.windUnit, SpeedUnit::MilesPerHour);
    EXPECT_EQ(p.common.output, std::filesystem::path("out.csv"));
    EXPECT_FALSE(p.help);
    EXPECT_TRUE(parseCommand(std::vector<std::string>{"--help"}, own).help);

    struct Bad {
        std::vector<std::string> args;
        const char* message;
    };
    for (const Bad& b : {Bad{{"--radius"}, "--radius: needs a value DIST"},
                         Bad{{"--wrong"}, "unknown option \"--wrong\""},
                         Bad{{"--flag=1"}, "--flag: takes no value"},
                         Bad{{"--format", "xml"}, "--format: \"xml\" is not a format: give table, csv, geojson, kml, gpkg, shp or fgb"},
                         Bad{{"--units", "furlongs"}, "--units: \"furlongs\" is not a unit: give kt, mph or kmh"}}) {
        try {
            parseCommand(b.args, own);
            ADD_FAILURE() << b.message;
        } catch (const UsageError& e) {
            EXPECT_EQ(std::string(e.what()), b.message);
        }
    }
}

TEST(QueryOptions, NamesTheMissingAtlas) {
    CommonOptions common;
    common.basin = "/nonexistent-basin";
    try {
        loadBasinAtlas(common);
        ADD_FAILURE();
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()), "/nonexistent-basin: no such basin directory");
    }
    common.basin = VK_SOURCE_DIR;  // a directory without an atlas
    EXPECT_THROW(loadBasinAtlas(common), DataError);
}

}  // namespace
}  // namespace vk::query
