// Misc. Analysis > Climatology at a Place: the climatology chart of the last distance search,
// asking for the place and radius in the distance dialog first when there is none.
#pragma once

#include "dialogs/chart_screens.h"

namespace vk {

void showPlaceClimatology(Context& ctx, const Atlas& atlas, const ChartScreens& charts = {});

}  // namespace vk
