// The season statistics as the command line reports them: one season with its storms, or the
// seasons of a span of years ranked by a column, as a table or as comma-separated values.
#pragma once

#include <optional>
#include <ostream>
#include <string_view>

#include "analyses/season_statistics.h"

namespace vk {

enum class ReportFormat { Table, Csv };

// "ace", "named", "hurricanes" or "major"; nothing for any other word.
std::optional<SeasonColumn> seasonSortKey(std::string_view word);

// The season's line, then each of its storms with its ACE. Returns 0; for a year the basin does
// not have, writes "YEAR 1850 NOT IN HISTORICAL DATABASE" to `messages` and returns 1.
int writeSeasonReport(const Atlas& atlas, int year, ReportFormat format, std::ostream& out, std::ostream& messages);

struct SeasonsRequest {
    std::optional<SeasonColumn> sort;  // year order when empty
    std::optional<int> from;
    std::optional<int> to;
    ReportFormat format = ReportFormat::Table;
};

// The seasons from `from` to `to` (either open), ranked among themselves; the table ends with the
// 1991-2020 means of the whole basin. Returns 0, or 1 when no season lies in the span.
int writeSeasonsReport(const Atlas& atlas, const SeasonsRequest& request, std::ostream& out);

}  // namespace vk
