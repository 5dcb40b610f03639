#include "analyses/season_report.h"

#include "analyses/season_table.h"

namespace vk {

std::optional<SeasonColumn> seasonSortKey(std::string_view word) {
    if (word == "ace") return SeasonColumn::Ace;
    if (word == "named") return SeasonColumn::NamedStorms;
    if (word == "hurricanes") return SeasonColumn::Hurricanes;
    if (word == "major") return SeasonColumn::MajorHurricanes;
    return std::nullopt;
}

std::optional<SeasonReport> seasonReport(const Atlas& atlas, int year) {
    const std::vector<SeasonStatistics> table = seasonTable(atlas);
    const SeasonStatistics* season = findSeason(table, year);
    if (season == nullptr) return std::nullopt;
    const RankedSeason line{season, std::nullopt, false};
    SeasonReport report;
    report.lines = {seasonTableHeading(), seasonTableLine(line), "", seasonStormHeading()};
    report.csv = {{seasonCsvHeader(), {seasonCsvFields(line)}}, {seasonStormCsvHeader(), {}}};
    for (const StormActivity& storm : seasonStorms(atlas, year)) {
        report.lines.push_back(seasonStormLine(atlas, storm));
        report.csv[1].rows.push_back(seasonStormCsvFields(atlas, storm));
    }
    return report;
}

std::optional<SeasonReport> seasonsReport(const Atlas& atlas, const SeasonsRequest& request) {
    const std::vector<SeasonStatistics> all = seasonTable(atlas);
    std::vector<SeasonStatistics> span;
    for (const SeasonStatistics& s : all)
        if ((!request.from || s.year >= *request.from) && (!request.to || s.year <= *request.to)) span.push_back(s);
    if (span.empty()) return std::nullopt;
    SeasonReport report;
    report.lines = {seasonTableHeading()};
    report.csv = {{seasonCsvHeader(), {}}};
    for (const RankedSeason& ranked : rankSeasons(span, request.sort.value_or(SeasonColumn::Year))) {
        report.lines.push_back(seasonTableLine(ranked));
        report.csv[0].rows.push_back(seasonCsvFields(ranked));
    }
    report.lines.push_back(seasonTableRule());
    report.lines.push_back(seasonMeansLine(seasonMeans(all)));
    return report;
}

}  // namespace vk
