// The help panel of the main window: a topic of the help file in HELPLIST, its PRINT and ACTION
// buttons, and the full manual print. The reading and print layouts are in help_file.h; these
// functions put the results on screen and on the run's printer.
#pragma once

#include <string>
#include <vector>

#include "mainwindow/help_file.h"
#include "platform/forms/form.h"
#include "startup/context.h"

namespace vk {

// The list box is 68 columns wide, one of them taken by the scroll bar once the topic is longer
// than its 15 rows. Longer lines are wrapped at blanks so that no text is hidden.
inline constexpr int kHelpListWidth = 68;
inline constexpr int kHelpListRows = 15;

std::vector<std::string> helpListLines(const std::vector<std::string>& lines);

// Fills HELPLIST of `vkmain` with topic `code` and opens the help panel; a topic or help file
// that cannot be read shows "Help file error" after a beep and leaves the panel as it was.
// `helpcancel` becomes the cancel button.
void showHelpTopic(Context& ctx, forms::Form& vkmain, const std::string& code);

// PRINT and "P&Rint All Documentation" on the run's printer; failures end up in message boxes.
void printHelpTopic(Context& ctx, const std::string& code);
void printAllDocumentation(Context& ctx);

// ACTION: the topic's example picture on the chart screen until a key or a mouse button, then the
// forms again; HELPLIST takes the focus in every case.
void showHelpPicture(Context& ctx, forms::Form& vkmain, const std::string& code);

}  // namespace vk
