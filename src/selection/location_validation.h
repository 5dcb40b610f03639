// The OK button of the location selection dialog `Locsel`: validation of the ten text boxes,
// conversion into location criteria, and the location search.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "database/storm_database.h"
#include "selection/form_message.h"
#include "startup/run_state.h"

namespace vk {

// The text boxes of `Locsel`, named as the controls.
enum class LocselField { ilat, ilon, isdate, iedate, ilwr, ihwr, ifd, itd, ifmlr, ifmhr };

// The texts of the text boxes as typed.
struct LocselEntries {
    std::string ilat, ilon;      // point, required
    std::string isdate, iedate;  // MMDD window
    std::string ilwr, ihwr;      // wind range, user's units
    std::string ifd, itd;        // direction of motion, three characters each
    std::string ifmlr, ifmhr;    // forward speed range, user's units
};

using LocselMessage = FormMessage<LocselField>;

// Runs the checks of the OK button in their order; the first failure wins. On success returns
// the criteria with winds and speeds in mph (typed knots are converted when `knots` is set).
std::variant<LocationCriteria, LocselMessage> validateLocationEntries(const LocselEntries& entries, Basin basin,
                                                                      bool knots);

// The OK button. Valid entries become the location criteria, the location marker is set to the
// sector, the search and compaction run, and the result is none: the window closes, whatever
// was found. Otherwise the message to show is returned and nothing has changed.
std::optional<LocselMessage> locselOk(const LocselEntries& entries, RunState& run, const StormDatabase& db,
                                      const std::filesystem::path& directory = {});

}  // namespace vk
