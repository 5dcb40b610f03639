#include "analyses/chart_key_loop.h"

#include <string>

#include "charts/chart_input.h"
#include "startup/mouse_services.h"

namespace vk {

namespace {

constexpr double kReadyToneHz = 600;

// The prompt row at the bottom of the chart and the x spans of its two prompts.
constexpr int kPromptRowTop = 463;
constexpr int kReturnPromptLeft = 57, kReturnPromptRight = 170;
constexpr int kPrintPromptLeft = 444, kPrintPromptRight = 590;

// A mouse press stands for a key: " " to return, "P" to print; otherwise `key` stays.
std::string keyFromPointer(const PointerReading& pointer, std::string key) {
    if (pointer.rightPressed) return " ";
    if (pointer.leftPressed && pointer.y > kPromptRowTop) {
        if (pointer.x > kReturnPromptLeft && pointer.x < kReturnPromptRight) return " ";
        if (pointer.x > kPrintPromptLeft && pointer.x < kPrintPromptRight) return "P";
    }
    return key;
}

}  // namespace

void setGraphBackground(platform::Display& display) { display.setPaletteEntry(0, 10, 10, 45); }

void announceChartReady(Context& ctx) {
    ctx.platform.sound().tone(kReadyToneHz, 1);
    if (ctx.run.mousePresent) {
        detectMouse(ctx);
        showMouseCursor(ctx);
    }
}

void runChartKeyLoop(Context& ctx, const std::function<void()>& print) {
    ChartInput input(ctx);
    for (;;) {
        std::string key = input.readKey();
        key = keyFromPointer(input.pollPointer(), key);
        if (key.empty()) {
            input.rest();
        } else if (key == "P") {
            print();
        } else {
            return;
        }
    }
}

}  // namespace vk
