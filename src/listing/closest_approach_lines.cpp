#include "listing/closest_approach_lines.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "atlas/atlas_time.h"
#include "text/format_string.h"

namespace vk {
namespace {

std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

std::string categoryText(const ClosestApproach& approach) {
    if (!approach.category) return padded(approach.status, 2);
    switch (*approach.category) {
        case Category::TD: return "TD";
        case Category::TS: return "TS";
        default: return "H" + std::to_string(static_cast<int>(*approach.category));
    }
}

// "082505 2230" from "2005-08-25T22:30:00Z".
std::string dateAndTime(UtcSeconds time) {
    const std::string iso = isoUtc(time);
    return iso.substr(5, 2) + iso.substr(8, 2) + iso.substr(2, 2) + " " + iso.substr(11, 2) + iso.substr(14, 2);
}

int shownWind(const RunState& run, double kt) {
    return static_cast<int>(std::lround(run.knots() ? kt : kt * kMphPerKnot));
}

}  // namespace

ListingHeadings closestApproachHeadings(const DistanceSelection& search, ApproachOrder order, const RunState& run) {
    const char* sorted = order == ApproachOrder::Distance ? ", BY DISTANCE" : ", BY DATE";
    return {"CLOSEST APPROACH " + search.description + sorted,
            "                  CLOSEST     WHEN (UTC) WIND PRES HOURS",
            std::string("YEAR NAME     CAT DISTANCE    DATE   TIME ") + (run.knots() ? "KT " : "MPH") + "  MB INSIDE"};
}

std::vector<int> approachOrder(const DistanceSelection& search, ApproachOrder order) {
    std::vector<ClosestApproach> sorted = search.approaches;
    sortApproaches(sorted, order);
    std::map<int, int> positionOfStorm;
    for (std::size_t i = 0; i < search.approaches.size(); ++i)
        positionOfStorm.emplace(search.approaches[i].storm, static_cast<int>(i));
    std::vector<int> positions;
    for (const ClosestApproach& approach : sorted) positions.push_back(positionOfStorm.at(approach.storm));
    return positions;
}

std::string closestApproachLine(const StormRecord& storm, const ClosestApproach& approach, DistanceUnit unit,
                                const RunState& run) {
    const std::string wind = approach.windKt ? formatUsing("###", shownWind(run, *approach.windKt)) : "   ";
    const std::string pressure = approach.pressureMb ? formatUsing("####", std::round(*approach.pressureMb)) : "    ";
    return formatUsing("####", storm.year) + " " + padded(storm.name, 9) + " " + categoryText(approach) + " " +
           formatUsing("####", std::round(fromKilometres(approach.distanceKm, unit))) + " " +
           padded(unitName(unit), 3) + " " + padded(compassPoint(approach.bearingDeg), 2) + " " +
           dateAndTime(approach.timeUtc) + " " + wind + " " + pressure + " " +
           formatUsing("##.#", approach.hoursInside);
}

std::vector<std::string> writeClosestApproachFile(const StormDatabase& db, const RunState& run,
                                                  const std::vector<int>& order,
                                                  const std::filesystem::path& directory) {
    const Selection& selection = run.selection;
    std::vector<std::string> lines;
    if (selection.distance) {
        for (const int position : order) {
            const StormRecord storm = db.readStorm(selection.entry(position + 1));
            const ClosestApproach& approach = selection.distance->approaches.at(static_cast<std::size_t>(position));
            lines.push_back(closestApproachLine(storm, approach, selection.distance->unit, run));
        }
    }
    const std::filesystem::path file = directory / kClosestApproachFile;
    writeListingFile(file, lines);
    return readListingFile(file);
}

}  // namespace vk
