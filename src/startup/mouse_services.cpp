#include "startup/mouse_services.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace vk {

namespace {

using platform::kMouseHideCursor;
using platform::kMousePosition;
using platform::kMouseReset;
using platform::kMouseShowCursor;

constexpr std::uint8_t kChartTextAttribute = 10;
constexpr std::uint8_t kChartTextBackground = 0;
constexpr int kNumberRow = 29, kNumberColumn = 35;
constexpr int kPromptRow = 30, kPromptColumn = 1;
constexpr const char* kReturnPrompt =
    "       <ENTER> Return                                  <P> to print screen      ";

void callFunction(Context& ctx, std::int16_t function) {
    MouseRegisters registers;
    registers.ax = function;
    mouseDriver(ctx, registers);
}

// BIOS video mode to the screen mode number the program's tables use.
int screenModeOf(int biosMode) {
    switch (biosMode) {
        case 0x03: return 0;
        case 0x04: return 1;
        case 0x06: return 2;
        case 0x0D: return 7;
        case 0x0E: return 8;
        case 0x0F: return 10;
        case 0x10: return 9;
        case 0x11: return 11;
        case 0x12: return 12;
        case 0x13: return 13;
        default: return 3;
    }
}

// The integer a BASIC assignment gives: nearest, halves to even.
int basicRound(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

void mouseDriver(Context& ctx, MouseRegisters& registers) {
    platform::MouseDriver& driver = ctx.platform.mouseDriver();
    platform::MouseDriverProbe& probe = driver.probe();
    if (probe.tested && !probe.present) return;
    if (!probe.tested && !driver.installed()) {
        probe.tested = true;
        return;
    }
    const bool firstCall = !probe.tested;
    driver.call(registers);
    if (firstCall && registers.ax != 0) probe.present = true;
    probe.tested = true;
}

void detectMouse(Context& ctx) {
    MouseRegisters registers;
    registers.ax = kMouseReset;
    mouseDriver(ctx, registers);
    if (registers.ax == 0) ctx.run.mousePresent = false;
}

void showMouseCursor(Context& ctx) { callFunction(ctx, kMouseShowCursor); }

void hideMouseCursor(Context& ctx) { callFunction(ctx, kMouseHideCursor); }

void pollMouse(Context& ctx, int& y, int& x, int& left, int& right) {
    MouseRegisters registers;
    registers.ax = kMousePosition;
    mouseDriver(ctx, registers);
    x = registers.cx;
    y = registers.dx;
    left = (registers.bx & 1) ? -1 : 0;
    right = (registers.bx & 2) ? -1 : 0;
    int mode = 0, columns = 0;
    getVideoMode(ctx, mode, columns);
    if (mode == 0) {
        y = basicRound(y / 8.0 + 1);
        x = basicRound(x / 8.0 + 1);
    } else if (mode == 1 || mode == 7 || mode == 13) {
        x = basicRound(x / 2.0);
    }
}

void getVideoMode(Context& ctx, int& mode, int& columns) {
    const platform::BiosVideoMode bios = platform::queryVideoMode(ctx.platform);
    columns = bios.columns;
    mode = screenModeOf(bios.mode);
}

std::string basicNumberText(float value) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.7G", static_cast<double>(std::fabs(value)));
    std::string text = digits;
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    return (value < 0 ? "-" : " ") + text + " ";
}

void printNumberAtPrompt(Context& ctx, float value) {
    ctx.platform.display().printGraphicsText(kNumberRow, kNumberColumn, basicNumberText(value), kChartTextAttribute,
                                             kChartTextBackground);
}

void showReturnPrompt(Context& ctx, std::uint8_t textAttribute) {
    ctx.platform.display().printGraphicsText(kPromptRow, kPromptColumn, kReturnPrompt, textAttribute,
                                             kChartTextBackground);
}

}  // namespace vk
