#include "selection/distance_validation.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "selection/coordinate_text.h"
#include "selection/field_text.h"

namespace vk {
namespace {

using F = DistselField;
using Check = std::optional<DistselMessage>;

DistselMessage reject(std::string text, DistselField focus) { return {std::move(text), focus}; }

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool blank(std::string_view text) { return trimmed(text).empty(); }

// Digits with at most one decimal point and at least one digit, blanks around allowed.
std::optional<double> plainNumber(std::string_view text) {
    text = trimmed(text);
    int digits = 0, points = 0;
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) ++digits;
        else if (c == '.') ++points;
        else return std::nullopt;
    }
    if (digits == 0 || points > 1) return std::nullopt;
    return std::strtod(std::string(text).c_str(), nullptr);
}

// A pair of optional bounds typed in the user's unit; an empty box does not limit.
Check readRange(const std::string& lowText, const std::string& highText, SpeedUnit unit, Range& range,
                DistselField lowField, DistselField highField, const char* notNumeric, const char* lowAboveHigh) {
    for (const auto& [text, field] : {std::pair{&lowText, lowField}, std::pair{&highText, highField}})
        if (!blank(*text) && !plainNumber(*text)) return reject(notNumeric, field);
    if (!blank(lowText)) range.low = toKnots(*plainNumber(lowText), unit);
    if (!blank(highText)) range.high = toKnots(*plainNumber(highText), unit);
    if (range.low && range.high && *range.low > *range.high) return reject(lowAboveHigh, lowField);
    return std::nullopt;
}

// The point: a place of the gazetteer or a latitude and longitude. A place with several
// matches is settled last, once every other box is right.
struct PointOutcome {
    Check failure;
    const Place* place = nullptr;
    std::vector<const Place*> choices;
};

PointOutcome pointRejected(std::string text, DistselField focus) { return {reject(std::move(text), focus), nullptr, {}}; }

PointOutcome readPoint(const DistselEntries& e, const std::vector<Place>& places, const Place* chosen,
                       DistanceRequest& request) {
    const bool placeGiven = !blank(e.iplace), latGiven = !blank(e.ilat), lonGiven = !blank(e.ilon);
    if (placeGiven && (latGiven || lonGiven))
        return pointRejected("INVALID CRITERIA: Enter a Place or a Latitude / Longitude, not both", F::iplace);
    if (placeGiven) {
        if (chosen) return {std::nullopt, chosen, {}};
        PlaceLookup lookup = lookUpPlace(places, trimmed(e.iplace));
        if (lookup.matches.empty())
            return pointRejected("NO PLACE NAMED " + upperCaseLetters(trimmed(e.iplace)) + " IN THIS BASIN", F::iplace);
        if (lookup.chosen) return {std::nullopt, lookup.chosen, {}};
        return {std::nullopt, nullptr, std::move(lookup.matches)};
    }
    if (!latGiven && !lonGiven)
        return pointRejected("INVALID CRITERIA: No Place or Latitude / Longitude Entered", F::iplace);
    constexpr const char* kBoth = "INVALID CRITERIA: Both Latitude and Longitude must be entered";
    if (!latGiven) return pointRejected(kBoth, F::ilat);
    using Problem = CoordinateText::Problem;
    const CoordinateText lat = parseLatitude(e.ilat);
    if (lat.problem == Problem::NotANumber)
        return pointRejected("Latitude Data Error, Field must be numeric (N or S may follow)", F::ilat);
    if (lat.problem == Problem::OutOfRange)
        return pointRejected("INVALID LATITUDE: Must be in range from -90 to 90", F::ilat);
    if (!lonGiven) return pointRejected(kBoth, F::ilon);
    const CoordinateText lon = parseLongitude(e.ilon);
    if (lon.problem == Problem::NotANumber)
        return pointRejected("Longitude Data Error, Field must be numeric (E or W may follow)", F::ilon);
    if (lon.problem == Problem::OutOfRange)
        return pointRejected("INVALID LONGITUDE: Must be in range from -180 to 360", F::ilon);
    request.query.lat = *lat.degrees;
    request.query.lon = *lon.degrees;
    request.pointName = positionName(*lat.degrees, *lon.degrees);
    return {};
}

Check readRadius(const DistselEntries& e, DistanceRequest& request) {
    if (blank(e.irad)) return reject("INVALID RADIUS: Radius must be entered", F::irad);
    const std::optional<double> radius = plainNumber(e.irad);
    if (!radius) return reject("Radius Data Error, Field must be numeric", F::irad);
    const double km = toKilometres(*radius, e.radiusUnit);
    if (km <= 0 || km > toKilometres(kMaxRadiusNmi, DistanceUnit::NauticalMiles))
        return reject("INVALID RADIUS: Must be above 0 and at most 1000 NMI (1852 KM, 1150.8 MI)", F::irad);
    request.radius = *radius;
    request.radiusUnit = e.radiusUnit;
    request.query.radiusKm = km;
    return std::nullopt;
}

Check readSeasons(const DistselEntries& e, DistanceQuery& q) {
    for (const auto& [text, field] : {std::pair{&e.isyear, F::isyear}, std::pair{&e.ieyear, F::ieyear}}) {
        if (blank(*text)) continue;
        if (!isDigitsAndPoints(trimmed(*text)) || trimmed(*text).find('.') != std::string_view::npos)
            return reject("Season Data Error, Field must be numeric", field);
        if (trimmed(*text).size() != 4) return reject("INVALID SEASON: Must enter 4 digit year", field);
        (field == F::isyear ? q.fromYear : q.toYear) = std::atoi(std::string(trimmed(*text)).c_str());
    }
    if (q.fromYear && q.toYear && *q.fromYear > *q.toYear)
        return reject("INVALID SEASON RANGE: First season must not be after last season", F::isyear);
    return std::nullopt;
}

int daysInMonth(int month) {
    constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return kDays[month - 1];
}

// A four-digit MMDD date as the number MMDD.
std::variant<int, DistselMessage> readMonthDay(std::string_view text, DistselField field) {
    text = trimmed(text);
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return reject("Date Data Error, Field must be numeric", field);
    if (text.size() != 4) return reject("INVALID DATE: must be in MMDD format", field);
    const int month = (text[0] - '0') * 10 + (text[1] - '0');
    const int day = (text[2] - '0') * 10 + (text[3] - '0');
    if (month < 1 || month > 12) return reject("INVALID DATE: Error on month value", field);
    if (day < 1 || day > daysInMonth(month)) return reject("INVALID DATE: Error on day value", field);
    return month * 100 + day;
}

// An end before the start runs across the new year, except when a single season was asked for.
Check readWindow(const DistselEntries& e, DistanceQuery& q) {
    if (blank(e.isdate) && blank(e.iedate)) return std::nullopt;
    if (blank(e.isdate) || blank(e.iedate))
        return reject("INVALID DATE: If one field is entered then both starting and ending dates are required",
                      blank(e.isdate) ? F::isdate : F::iedate);
    const auto start = readMonthDay(e.isdate, F::isdate);
    if (const auto* failure = std::get_if<DistselMessage>(&start)) return *failure;
    const auto end = readMonthDay(e.iedate, F::iedate);
    if (const auto* failure = std::get_if<DistselMessage>(&end)) return *failure;
    const MonthDayWindow window{std::get<int>(start), std::get<int>(end)};
    const bool singleSeason = q.fromYear && q.toYear && *q.fromYear == *q.toYear;
    if (singleSeason && window.end < window.start)
        return reject("INVALID DATE RANGE: In a single season the ending date must not be before the starting date",
                      F::isdate);
    q.window = window;
    return std::nullopt;
}

Check readCategory(const DistselEntries& e, DistanceQuery& q) {
    const std::string text = upperCaseLetters(trimmed(e.icat));
    if (text.empty()) return std::nullopt;
    if (text == "TS") q.minPeakCategory = Category::TS;
    else if (text.size() == 1 && text[0] >= '1' && text[0] <= '5') q.minPeakCategory = static_cast<Category>(text[0] - '0');
    else return reject("INVALID CATEGORY: Must be TS or 1 to 5", F::icat);
    return std::nullopt;
}

// The place's name as the program shows names: upper case, Latin letters without their accents
// ("Mayagüez" is MAYAGUEZ), so it reads the same on every screen and printer.
std::string shownPlaceName(std::string_view utf8) {
    // U+00C0 to U+00FF, the accented letters of Latin-1, by their base letter ('?' for the signs).
    static constexpr std::string_view kBase = "AAAAAAACEEEEIIIIDNOOOOO?OUUUUYTSAAAAAAACEEEEIIIIDNOOOOO?OUUUUYTY";
    std::string shown;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            shown += static_cast<char>(std::toupper(byte));
        } else if ((byte == 0xC3) && i + 1 < utf8.size()) {
            const auto next = static_cast<unsigned char>(utf8[++i]);
            shown += next >= 0x80 && next <= 0xBF ? kBase[next - 0x80] : '?';
        } else if (byte >= 0xC0) {
            shown += '?';  // one letter of another script or block, its continuation bytes skipped
        }
    }
    return shown;
}

Check readHeading(const DistselEntries& e, DistanceQuery& q) {
    if (blank(e.ifd) && blank(e.itd)) return std::nullopt;
    HeadingSector sector;
    for (const auto& [text, field] : {std::pair{&e.ifd, F::ifd}, std::pair{&e.itd, F::itd}}) {
        if (!blank(*text) && !plainNumber(*text)) return reject("Direction Data Error, Field must be numeric", field);
        if (trimmed(*text).size() != 3) return reject("INVALID DIRECTION INPUT: Must be 3 character in length", field);
        const double degrees = *plainNumber(*text);
        if (degrees > 360) return reject("INVALID DIRECTION VALUE: Must be from 000 to 360", field);
        (field == F::ifd ? sector.from : sector.to) = degrees;
    }
    q.heading = sector;
    return std::nullopt;
}

}  // namespace

std::string positionName(double lat, double lonEast) {
    const double west = -lonEast;
    char text[40];
    std::snprintf(text, sizeof text, "%.1f%c %.1f%c", std::abs(lat), lat < 0 ? 'S' : 'N', std::abs(west),
                  west < 0 ? 'E' : 'W');
    return text;
}

std::variant<DistanceRequest, DistselMessage, PlaceChoice> validateDistanceEntries(const DistselEntries& e,
                                                                                  const std::vector<Place>& places,
                                                                                  const Place* chosen) {
    DistanceRequest request;
    DistanceQuery& q = request.query;
    PointOutcome point = readPoint(e, places, chosen, request);
    Check failure = point.failure;
    if (!failure) failure = readRadius(e, request);
    if (!failure) failure = readSeasons(e, q);
    if (!failure) failure = readWindow(e, q);
    if (!failure)
        failure = readRange(e.ilwr, e.ihwr, e.speedUnit, q.windKt, F::ilwr, F::ihwr,
                            "Wind Range Data Error, Field must be numeric",
                            "INVALID WIND RANGE: Low wind speed must be less than high wind speed");
    if (!failure) failure = readCategory(e, q);
    if (!failure) failure = readHeading(e, q);
    if (!failure)
        failure = readRange(e.ifmlr, e.ifmhr, e.speedUnit, q.speedKt, F::ifmlr, F::ifmhr,
                            "Forward Motion Speed Data Error, Field must be numeric",
                            "INVALID FORWARD MOTION SPEED RANGE: Low value must be less than high value");
    if (failure) return *failure;
    if (!point.choices.empty()) return PlaceChoice{std::move(point.choices)};
    if (point.place) {
        q.lat = point.place->lat;
        q.lon = point.place->lon;
        request.pointName = shownPlaceName(point.place->name);
    }
    q.tropicalOnly = e.tropicalOnly;
    return request;
}

DistselOutcome distselOk(const DistselEntries& entries, RunState& run, const Atlas& atlas, const Place* chosen) {
    auto checked = validateDistanceEntries(entries, atlas.places, chosen);
    if (auto* message = std::get_if<DistselMessage>(&checked)) return std::move(*message);
    if (auto* choice = std::get_if<PlaceChoice>(&checked)) return std::move(*choice);
    selectByDistance(run.selection, atlas, std::get<DistanceRequest>(checked));
    return std::monostate{};
}

}  // namespace vk
