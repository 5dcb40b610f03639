// How vkquery writes its results: rows as a text table aligned in columns or as comma-separated
// values (RFC 4180), to standard output or to the file of -o.
#pragma once

#include <fstream>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "analyses/season_report.h"
#include "query_options.h"

namespace vk::query {

using Row = std::vector<std::string>;

struct Column {
    std::string title;
    bool rightAligned = false;  // numbers
};

// Columns separated by two spaces, each as wide as its widest cell; a heading line first.
void writeTextTable(std::ostream& out, const std::vector<Column>& columns, const std::vector<Row>& rows);

// A header line, then one line per row; a field holding a comma, a quote or a line break is
// quoted, its quotes doubled. Lines end with CRLF.
void writeCsv(std::ostream& out, const Row& header, const std::vector<Row>& rows);

// A report as the --format asks: its table lines, or each CSV section with a blank line between.
void writeReport(std::ostream& out, const std::vector<std::string>& lines, const std::vector<CsvSection>& csv,
                 OutputFormat format);

// Where the result goes: the file of -o (created or replaced) or standard output. finish()
// flushes and throws DataError naming the file when the result could not be written whole.
class Output {
public:
    explicit Output(const CommonOptions& common);
    std::ostream& stream();
    void finish();

private:
    std::string path_;
    std::ofstream file_;
};

}  // namespace vk::query
