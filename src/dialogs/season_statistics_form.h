// The season statistics window `Seasons`: every season of the basin in a list, sortable by any
// column with its ranks, the 1991-2020 means under it, its printout, and the season chart of the
// season typed or picked.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "analyses/season_statistics.h"
#include "atlas/atlas_types.h"
#include "dialogs/chart_screens.h"
#include "selection/form_message.h"
#include "startup/context.h"

namespace vk {

enum class SeasonField { SEASONYEAR };
using SeasonMessage = FormMessage<SeasonField>;

// The season to chart from the typed year, or the message to show.
std::variant<int, SeasonMessage> checkSeasonYear(const std::string& text, const std::vector<SeasonStatistics>& table);

// The sort options in the order of their buttons, with the column each sorts by.
struct SeasonSortOption {
    const char* name;
    const char* caption;
    const char* description;  // of the column, in the note under the table
    SeasonColumn column;
};
const std::vector<SeasonSortOption>& seasonSortOptions();

// Shows `Seasons` modally until Cancel (Esc); the season chart draws through `charts`.
void showSeasonStatisticsForm(Context& ctx, const Atlas& atlas, ChartScreens charts = {});

}  // namespace vk
