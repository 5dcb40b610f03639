// What the command line reports of one season and of a span of seasons, and its exit statuses.
#include <gtest/gtest.h>

#include <sstream>

#include "analyses/season_report.h"
#include "analyses/season_table.h"
#include "support/atlas_builder.h"

namespace vk::testing {
namespace {

Atlas reportAtlas() {
    AtlasBuilder b;
    b.storm("AL011991", "ANA", {{"19910702 1200", "TS", 45}, {"19910703 0000", "HU", 65}})
        .storm("AL021991", "BOB", {{"19910816 1800", "TS", 40}, {"19910819 0000", "HU", 100}})
        .storm("AL011992", "ANDREW", {{"19920816 1800", "TS", 35}})
        .storm("AL011993", "ARLENE", {{"19930618 1200", "TS", 35}})
        .storm("AL021993", "BRET", {{"19930805 0000", "TS", 50}})
        .storm("AL031993", "CINDY", {{"19930814 0000", "TS", 40}});
    return b.atlas;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(SeasonReport, SeasonGivesItsLineThenEachStorm) {
    const Atlas atlas = reportAtlas();
    std::ostringstream out, messages;
    EXPECT_EQ(writeSeasonReport(atlas, 1991, ReportFormat::Table, out, messages), 0);
    const auto table = seasonTable(atlas);
    EXPECT_EQ(linesOf(out.str()),
              (std::vector<std::string>{seasonTableHeading(), seasonTableLine({&table[0], {}, false}), "",
                                        seasonStormHeading(), seasonStormLine(atlas, stormActivity(atlas, 0)),
                                        seasonStormLine(atlas, stormActivity(atlas, 1))}));
    EXPECT_TRUE(messages.str().empty());

    std::ostringstream csv;
    EXPECT_EQ(writeSeasonReport(atlas, 1992, ReportFormat::Csv, csv, messages), 0);
    EXPECT_EQ(linesOf(csv.str()),
              (std::vector<std::string>{seasonCsvHeading(), seasonCsvLine({&table[1], {}, false}), "",
                                        seasonStormCsvHeading(), seasonStormCsvLine(atlas, stormActivity(atlas, 2))}));
}

TEST(SeasonReport, SeasonNotInTheBasinSaysSoAndFindsNothing) {
    std::ostringstream out, messages;
    EXPECT_EQ(writeSeasonReport(reportAtlas(), 1850, ReportFormat::Table, out, messages), 1);
    EXPECT_EQ(messages.str(), "YEAR 1850 NOT IN HISTORICAL DATABASE\n");
    EXPECT_TRUE(out.str().empty());
}

TEST(SeasonReport, SeasonsOfASpanRankAmongThemselvesAboveTheBasinsMeans) {
    const Atlas atlas = reportAtlas();
    const auto all = seasonTable(atlas);
    struct Case {
        SeasonsRequest request;
        std::vector<std::string> yearsAndRanks;  // the first nine columns of each line
    };
    const Case cases[] = {
        {{std::nullopt, std::nullopt, std::nullopt}, {"     1991", "     1992", "     1993"}},
        {{SeasonColumn::NamedStorms, std::nullopt, std::nullopt}, {"   1 1993", "   2 1991", "   3 1992"}},
        {{SeasonColumn::NamedStorms, 1992, std::nullopt}, {"   1 1993", "   2 1992"}},
        {{SeasonColumn::Hurricanes, std::nullopt, 1992}, {"   1 1991", "   2 1992"}},
        {{SeasonColumn::MajorHurricanes, 1992, 1993}, {"  1= 1992", "  1= 1993"}},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        EXPECT_EQ(writeSeasonsReport(atlas, c.request, out), 0);
        const auto lines = linesOf(out.str());
        ASSERT_EQ(lines.size(), c.yearsAndRanks.size() + 3);
        EXPECT_EQ(lines.front(), seasonTableHeading());
        for (std::size_t i = 0; i < c.yearsAndRanks.size(); ++i) EXPECT_EQ(lines[i + 1].substr(0, 9), c.yearsAndRanks[i]);
        EXPECT_EQ(lines[lines.size() - 2], seasonTableRule());
        EXPECT_EQ(lines.back(), seasonMeansLine(seasonMeans(all)));  // the whole basin's means
    }
}

TEST(SeasonReport, SeasonsAsCsvAndAnEmptySpan) {
    const Atlas atlas = reportAtlas();
    std::ostringstream csv;
    EXPECT_EQ(writeSeasonsReport(atlas, {SeasonColumn::Ace, 1993, 1993, ReportFormat::Csv}, csv), 0);
    const auto all = seasonTable(atlas);
    EXPECT_EQ(linesOf(csv.str()), (std::vector<std::string>{seasonCsvHeading(), seasonCsvLine({&all[2], 1, false})}));

    std::ostringstream none;
    EXPECT_EQ(writeSeasonsReport(atlas, {std::nullopt, 2000, 2010, ReportFormat::Table}, none), 1);
    EXPECT_TRUE(none.str().empty());
    EXPECT_EQ(seasonSortKey("hurricanes"), SeasonColumn::Hurricanes);
    EXPECT_EQ(seasonSortKey("ACE"), std::nullopt);
}

}  // namespace
}  // namespace vk::testing
