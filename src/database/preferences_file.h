// Writing GWPREF.DAT from the Preferences window: the fix-label option and the wind units change,
// every other item stays as the file had it.
#pragma once

#include <filesystem>

namespace vk {

struct PreferenceChoices {
    bool fixLabels = true;  // item 2: "ON", or "OFF" to hide the chart view's fix labels
    bool knots = false;     // item 7: 1 for knots, 2 for miles per hour
};

// Rewrites `path` with the choices. The new file is written beside it under a fresh name and
// renamed into place, so a failure leaves the old file whole and a link named GWPREF.DAT is
// replaced, never written through. Throws ConfigError naming the file and the reason.
void writePreferences(const std::filesystem::path& path, const PreferenceChoices& choices);

}  // namespace vk
