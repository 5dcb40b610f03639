#include "analyses/season_report.h"

#include <string>
#include <vector>

#include "analyses/season_table.h"

namespace vk {

std::optional<SeasonColumn> seasonSortKey(std::string_view word) {
    if (word == "ace") return SeasonColumn::Ace;
    if (word == "named") return SeasonColumn::NamedStorms;
    if (word == "hurricanes") return SeasonColumn::Hurricanes;
    if (word == "major") return SeasonColumn::MajorHurricanes;
    return std::nullopt;
}

int writeSeasonReport(const Atlas& atlas, int year, ReportFormat format, std::ostream& out, std::ostream& messages) {
    const std::vector<SeasonStatistics> table = seasonTable(atlas);
    const SeasonStatistics* season = findSeason(table, year);
    if (season == nullptr) {
        messages << seasonNotInDatabase(std::to_string(year)) << '\n';
        return 1;
    }
    const RankedSeason line{season, std::nullopt, false};
    const std::vector<StormActivity> storms = seasonStorms(atlas, year);
    if (format == ReportFormat::Csv) {
        out << seasonCsvHeading() << '\n' << seasonCsvLine(line) << "\n\n" << seasonStormCsvHeading() << '\n';
        for (const StormActivity& storm : storms) out << seasonStormCsvLine(atlas, storm) << '\n';
        return 0;
    }
    out << seasonTableHeading() << '\n' << seasonTableLine(line) << "\n\n" << seasonStormHeading() << '\n';
    for (const StormActivity& storm : storms) out << seasonStormLine(atlas, storm) << '\n';
    return 0;
}

int writeSeasonsReport(const Atlas& atlas, const SeasonsRequest& request, std::ostream& out) {
    const std::vector<SeasonStatistics> all = seasonTable(atlas);
    std::vector<SeasonStatistics> span;
    for (const SeasonStatistics& s : all)
        if ((!request.from || s.year >= *request.from) && (!request.to || s.year <= *request.to)) span.push_back(s);
    if (span.empty()) return 1;
    const std::vector<RankedSeason> ranked = rankSeasons(span, request.sort.value_or(SeasonColumn::Year));
    const bool csv = request.format == ReportFormat::Csv;
    out << (csv ? seasonCsvHeading() : seasonTableHeading()) << '\n';
    for (const RankedSeason& r : ranked) out << (csv ? seasonCsvLine(r) : seasonTableLine(r)) << '\n';
    if (!csv) out << seasonTableRule() << '\n' << seasonMeansLine(seasonMeans(all)) << '\n';
    return 0;
}

}  // namespace vk
