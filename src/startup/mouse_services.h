// The program's mouse services for the chart screens: the driver call with its one-time presence
// test, cursor show and hide, position polling in screen units, the video-mode query, and two
// small text routines of the chart screen's prompt rows.
#pragma once

#include <cstdint>
#include <string>

#include "platform/mouse_driver.h"
#include "startup/context.h"

namespace vk {

using platform::MouseRegisters;

// Calls the mouse driver with `registers` and leaves them as the driver returns them. The first
// call finds out whether a driver answers; once it is known to be absent, calls do nothing.
void mouseDriver(Context& ctx, MouseRegisters& registers);

// Resets the driver; clears the mouse-present flag when no mouse answers (never sets it again).
// Called at start-up and by each chart screen before its mouse loop.
void detectMouse(Context& ctx);
void showMouseCursor(Context& ctx);
void hideMouseCursor(Context& ctx);

// Pointer position and buttons in the units of the current screen mode: on the text screen
// 1-based row and column, on the 640 x 480 chart screen pixels. A button reads -1 while pressed.
void pollMouse(Context& ctx, int& y, int& x, int& left, int& right);

// The screen mode number (0 text, 12 the chart screen) and the number of text columns.
void getVideoMode(Context& ctx, int& mode, int& columns);

// Prints `value` as BASIC prints a number at text row 29, column 35 of the chart screen.
void printNumberAtPrompt(Context& ctx, float value);

// Prints the return/print prompt across text row 30 of the chart screen, in the screen's current
// text colour: attribute 10 on the map charts, 15 on the wind/pressure graph.
void showReturnPrompt(Context& ctx, std::uint8_t textAttribute = 10);

// A number as BASIC's PRINT shows a single: a sign position (space when not negative), up to
// seven significant digits without a leading "0" before the point, then one space.
std::string basicNumberText(float value);

}  // namespace vk
