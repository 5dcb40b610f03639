// What the subcommands that work around a point share: the point typed as LAT LON or named as a
// place of the gazetteer, and the texts they show for positions, categories, times and numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "atlas/atlas_types.h"

namespace vk::query {

inline constexpr double kDefaultRadiusNmi = 50;
inline constexpr double kMaxRadiusNmi = 1000;

struct Point {
    double lat = 0, lon = 0;
    std::string label;  // the place's label, or the position as "25.80 N, 80.20 W"
};

// The position of two positional arguments that read as LAT LON; none when the first is not a
// number (a place name). Throws UsageError for a number out of range.
std::optional<Point> typedPosition(const std::vector<std::string>& args);

// The place the words name (joined by spaces); UsageError when none or several match.
Point namedPlace(const Atlas& atlas, const std::vector<std::string>& words);

// Throws UsageError unless 0 < radius <= 1000 nmi.
void checkRadius(double radiusKm);
// Throws UsageError when both seasons are given and the first is after the last.
void checkSeasons(const std::optional<int>& fromYear, const std::optional<int>& toYear);

std::string format(const char* pattern, double value);
std::string positionText(double lat, double lon);
std::string_view compassPoint(double bearing);
std::string categoryText(const std::optional<Category>& c);  // "TD", "TS", "1".."5" or ""
std::string tableTime(UtcSeconds t);                          // "2005-08-29 11:10"

}  // namespace vk::query
