// The season statistics as the command line reports them: one season with its storms, or the
// seasons of a span of years ranked by a column; each as the lines of a table and as sections of
// comma-separated fields for the writer of the command line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analyses/season_statistics.h"

namespace vk {

// "ace", "named", "hurricanes" or "major"; nothing for any other word.
std::optional<SeasonColumn> seasonSortKey(std::string_view word);

// One table of the comma-separated form: its header and its rows.
struct CsvSection {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

struct SeasonReport {
    std::vector<std::string> lines;  // the table, line by line
    std::vector<CsvSection> csv;     // the same figures, one section per table
};

// The season's line, then each of its storms with its ACE; nothing for a year the basin does not
// have (the caller reports seasonNotInDatabase).
std::optional<SeasonReport> seasonReport(const Atlas& atlas, int year);

struct SeasonsRequest {
    std::optional<SeasonColumn> sort;  // year order when empty
    std::optional<int> from;
    std::optional<int> to;
};

// The seasons from `from` to `to` (either open), ranked among themselves; the table ends with the
// 1991-2020 means of the whole basin, which the CSV leaves out (one row per season). Nothing when
// no season lies in the span.
std::optional<SeasonReport> seasonsReport(const Atlas& atlas, const SeasonsRequest& request);

}  // namespace vk
