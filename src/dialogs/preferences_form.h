// The Preferences window (Misc. Analysis, "&Preferences"): wind units and the chart view's fix
// labels, written to GWPREF.DAT in the current directory and used at once.
#pragma once

#include "startup/context.h"

namespace vk {

// Shows the window modally. OK writes GWPREF.DAT and sets the run's options; a file that cannot
// be written is reported by name and the options stay as they were. CANCEL (or Esc) changes
// nothing.
void showPreferencesForm(Context& ctx);

}  // namespace vk
