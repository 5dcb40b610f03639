#include "query_place.h"

#include <cmath>
#include <cstdio>

#include "atlas/atlas_schema.h"
#include "atlas/atlas_time.h"
#include "query_options.h"
#include "selection/coordinate_text.h"

namespace vk::query {
namespace {

constexpr std::size_t kMatchesListed = 12;

std::string hemisphereText(double degrees, char positive, char negative) {
    return format("%.2f", std::abs(degrees)) + " " + (degrees < 0 ? negative : positive);
}

}  // namespace

std::string format(const char* pattern, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

std::string positionText(double lat, double lon) {
    return hemisphereText(lat, 'N', 'S') + ", " + hemisphereText(std::remainder(lon, 360.0), 'E', 'W');
}

std::optional<Point> typedPosition(const std::vector<std::string>& args) {
    if (args.size() != 2) return std::nullopt;
    const CoordinateText lat = parseLatitude(args[0]);
    if (lat.problem == CoordinateText::Problem::NotANumber) return std::nullopt;
    const CoordinateText lon = parseLongitude(args[1]);
    if (lat.problem == CoordinateText::Problem::OutOfRange) throw UsageError("latitude " + args[0] + " is outside -90 to 90");
    if (lon.problem == CoordinateText::Problem::NotANumber) throw UsageError("longitude \"" + args[1] + "\" is not a number of degrees");
    if (lon.problem == CoordinateText::Problem::OutOfRange) throw UsageError("longitude " + args[1] + " is outside -180 to 360");
    return Point{*lat.degrees, *lon.degrees, positionText(*lat.degrees, *lon.degrees)};
}

Point namedPlace(const Atlas& atlas, const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    const PlaceLookup lookup = lookUpPlace(atlas.places, text);
    if (lookup.chosen) {
        const Place& p = *lookup.chosen;
        return {p.lat, p.lon, placeLabel(p)};
    }
    if (lookup.matches.empty()) {
        throw UsageError("no place named \"" + text + "\" in this basin's gazetteer" +
                         (atlas.places.empty() ? " (the atlas holds no places)" : "") + "; give LAT LON instead");
    }
    std::string message = "\"" + text + "\" names " + std::to_string(lookup.matches.size()) +
                          " places; name one in full, with its area and country, or give LAT LON:";
    for (std::size_t i = 0; i < lookup.matches.size() && i < kMatchesListed; ++i) {
        const Place& p = *lookup.matches[i];
        message += "\n  " + placeLabel(p) + " (" + positionText(p.lat, p.lon) + ", population " + std::to_string(p.population) + ")";
    }
    if (lookup.matches.size() > kMatchesListed) message += "\n  ...";
    throw UsageError(message);
}

void checkRadius(double radiusKm) {
    const double maxKm = toKilometres(kMaxRadiusNmi, DistanceUnit::NauticalMiles);
    if (!(radiusKm > 0) || radiusKm > maxKm + 1e-9) {
        throw UsageError("--radius: must be above 0 and at most 1000 nmi (1852 km, 1151 mi)");
    }
}

void checkSeasons(const std::optional<int>& fromYear, const std::optional<int>& toYear) {
    if (fromYear && toYear && *fromYear > *toYear) {
        throw UsageError("--from " + std::to_string(*fromYear) + " is after --to " + std::to_string(*toYear));
    }
}

std::string_view compassPoint(double bearing) {
    static constexpr std::string_view kPoints[] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                                   "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
    return kPoints[static_cast<int>(std::floor(bearing / 22.5 + 0.5)) % 16];
}

std::string categoryText(const std::optional<Category>& c) {
    return c ? std::string(atlas_schema::categoryName(*c)) : "";
}

std::string tableTime(UtcSeconds t) {
    std::string iso = isoUtc(t);
    return iso.substr(0, 10) + " " + iso.substr(11, 5);
}

}  // namespace vk::query
