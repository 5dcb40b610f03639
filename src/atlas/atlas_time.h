// UTC times of the atlas: seconds since 1970 and the ISO 8601 text the atlas file stores
// ("2005-08-29T11:10:00Z").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "atlas/atlas_types.h"

namespace vk {

// Days since 1970-01-01 of a civil date (proleptic Gregorian calendar).
long daysFromCivil(int year, int month, int day);

UtcSeconds utcSeconds(int year, int month, int day, int hour, int minute);

struct UtcParts {
    int year, month, day, hour, minute, second;
};

// The calendar date and time of day of a time.
UtcParts utcParts(UtcSeconds time);

// "YYYY-MM-DDTHH:MM:SSZ".
std::string isoUtc(UtcSeconds time);

// The inverse of isoUtc; empty for any other text.
std::optional<UtcSeconds> parseIsoUtc(std::string_view text);

}  // namespace vk
