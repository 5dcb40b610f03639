// What every vkquery subcommand shares: the errors and exit statuses, the options common to all
// (--basin, --format, --units, -o), the parsing of a subcommand's own options beside them, the
// help text built from the same tables, and the readers of the values the options take.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "atlas/atlas_reader.h"
#include "atlas/atlas_types.h"
#include "export/storm_export.h"
#include "selection/distance_search.h"

namespace vk::query {

// Exit statuses: results found, nothing found, a usage or data error (the reason on stderr).
inline constexpr int kExitFound = 0;
inline constexpr int kExitNone = 1;
inline constexpr int kExitError = 2;

// A command line that cannot be carried out as typed.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Input data that cannot be read or used; the message names the file.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text table, the subcommand's answer as CSV, or its storms exported to a GIS format (their
// tracks and fixes through the export engine).
enum class OutputFormat { Table, Csv, Export };

struct CommonOptions {
    std::filesystem::path basin;  // the basin directory holding STORMS.gpkg; empty: found as loadBasinAtlas says
    OutputFormat format = OutputFormat::Table;
    ExportFormat exportFormat = ExportFormat::Csv;  // with OutputFormat::Export, and for csv exports
    ExportLayers layers = ExportLayers::Both;       // --layers, for exports
    SpeedUnit windUnit = SpeedUnit::Knots;  // of winds and speeds, typed and shown
    std::optional<std::filesystem::path> output;  // -o FILE; standard output when absent
};

// One option of a subcommand: "--radius" with a value named "DIST", or a flag when valueName
// is empty. `apply` reads the value (empty for a flag) and throws UsageError when it is wrong.
struct OptionSpec {
    std::string_view name;
    std::string_view valueName;
    std::string_view help;
    std::function<void(std::string_view)> apply;
};

struct ParsedCommand {
    CommonOptions common;
    std::vector<std::string> positional;
    bool help = false;  // --help or -h was given: print the help and do nothing else
};

// Reads the arguments after the subcommand's name: the common options, the subcommand's own,
// and the positional arguments (anything not starting with "-", or a negative number).
// "--name=value" and "--name value" both work. Throws UsageError naming the option.
ParsedCommand parseCommand(std::span<const std::string> args, std::span<const OptionSpec> own);

// The options part of a help text: the subcommand's own options, then the common ones.
std::string optionsHelp(std::span<const OptionSpec> own);

// The basin directory of --basin; without it the current one when it holds an atlas, else the
// user's Atlantic basin folder, else the installed Atlantic basin.
std::filesystem::path basinDirectory(const CommonOptions& common);

// The basin's atlas, DIR/STORMS.gpkg, with the layers the subcommand asks for; DataError when it
// is missing or unreadable. Without a basin directory: the current one when it holds an atlas,
// else the user's Atlantic basin folder, else the installed Atlantic basin.
Atlas loadBasinAtlas(const CommonOptions& common, AtlasParts parts = {});

// Readers of option values. Each throws UsageError("<option>: ...") naming what is wrong.
int readYear(std::string_view option, std::string_view text);
// "50nmi", "100km", "60mi", "50" (nautical miles) or "50 nmi": kilometres.
double readDistanceKm(std::string_view option, std::string_view text, DistanceUnit* typedUnit = nullptr);
// "MMDD-MMDD", a real month and day each; an end before the start runs across the new year.
MonthDayWindow readMonthDayWindow(std::string_view option, std::string_view text);
// "TS" or 1 to 5.
Category readCategory(std::string_view option, std::string_view text);
// "FROM-TO", whole or decimal degrees 0 to 360 each.
HeadingSector readHeading(std::string_view option, std::string_view text);
// "LOW-HIGH", "LOW-" or "-HIGH", numbers not below 0 with LOW not above HIGH.
Range readRange(std::string_view option, std::string_view text);
double readNumber(std::string_view option, std::string_view text);

// Unit names as shown: "kt", "mph", "km/h"; "nmi", "km", "mi".
std::string_view unitName(SpeedUnit unit);
std::string_view unitName(DistanceUnit unit);

}  // namespace vk::query
