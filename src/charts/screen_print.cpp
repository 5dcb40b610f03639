#include "charts/screen_print.h"

#include <cctype>
#include <string>

#include "charts/chart_screen.h"
#include "charts/vector_font.h"
#include "startup/mouse_services.h"

namespace vk {

namespace {

constexpr const char* kPrintingUnavailable =
    "DOS GRAPHICS.COM MUST BE LOADED TO PRINT GRAPHICS SCREENS. SEE HELP- GENERAL INFORMATION";
constexpr const char* kPrinterNotReady = "PRINTER NOT READY";
constexpr std::uint8_t kFrameAttribute = 1;

// Messages go near the bottom of the picture in the city-name yellow.
void drawChartMessage(Context& ctx, const std::string& text) {
    const TextRequest request{.text = text,
                              .centre = {},
                              .start = {50, 440},
                              .size = 4,
                              .colour = kCityNameAttribute,
                              .wideSpacing = true};
    drawVectorText(ctx.platform.display(), request);
}

std::string upperCased(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The picture as the print palette shows it, framed; a failing device is reported on the chart
// once the chart palette is back, since the user is looking at the chart and nowhere else.
void printThroughPrintPalette(Context& ctx) {
    platform::Display& display = ctx.platform.display();
    loadPrintPalette(ctx);
    display.box(0, 0, kChartWidth - 1, kChartHeight - 1, kFrameAttribute, false);
    std::string failure;
    try {
        platform::Printer& printer = ctx.platform.printer();
        printer.setDevice(ctx.run.printerDevice);
        printer.printScreen(display, display.palette());
    } catch (const platform::PrinterError& error) {
        failure = error.notReady() ? kPrinterNotReady : upperCased(error.what());
    }
    loadChartPalette(ctx);
    if (failure.empty()) return;
    ctx.platform.sound().beep();
    drawChartMessage(ctx, failure);
}

}  // namespace

void printChartScreen(Context& ctx) {
    if (ctx.run.graphicsPrintFlag == 0) {
        drawChartMessage(ctx, kPrintingUnavailable);
        return;
    }
    if (ctx.run.mousePresent) hideMouseCursor(ctx);
    printThroughPrintPalette(ctx);
    if (ctx.run.mousePresent) showMouseCursor(ctx);
}

}  // namespace vk
