#include "subcommands.h"

namespace vk::query {

std::span<const Subcommand> subcommands() {
    static constexpr Subcommand kTable[] = {
        {"near", "storms that passed within a radius of a place or position, with their closest approach", runNear},
        {"climatology", "how often storms passed within a radius of a place: decades, months, return periods",
         runClimatology},
        {"landfalls", "landfalls in a country, a first-level area or near a place, L records and inferred", runLandfalls},
        {"season", "one season's counts, ACE, days and dates, and each of its storms with its ACE", runSeason},
        {"storms", "storms chosen by name, season, peak category or identifier; their tracks and fixes exported", runStorms},
        {"seasons", "the seasons of a span ranked by ACE, named storms, hurricanes or major hurricanes", runSeasons},
        {"chart", "a storm's chart, or the tracker picture of a distance search, drawn as a PNG picture", runChart},
    };
    return kTable;
}

}  // namespace vk::query
