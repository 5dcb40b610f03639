#include "subcommands.h"

namespace vk::query {

std::span<const Subcommand> subcommands() {
    static constexpr Subcommand kTable[] = {
        {"near", "storms that passed within a radius of a place or position, with their closest approach", runNear},
        {"season", "one season's counts, ACE, days and dates, and each of its storms with its ACE", runSeason},
        {"seasons", "the seasons of a span ranked by ACE, named storms, hurricanes or major hurricanes", runSeasons},
    };
    return kTable;
}

}  // namespace vk::query
