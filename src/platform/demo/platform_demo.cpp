// vk_platform_demo: shows a text screen and a graphics screen through the platform layer and
// logs every key and mouse button it receives, one line each, to the file named on the command
// line (standard output without one). G shows the graphics screen, T the text screen, Esc quits.
// With --reopen N it opens and closes the window N times in a row instead, the way windows meet
// a desktop that one of them has just left.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "platform/keys.h"
#include "platform/platform.h"

namespace {

using vk::platform::Display;
using vk::platform::MouseButton;
using vk::platform::MouseEvent;
using vk::platform::Platform;
using vk::platform::VideoMode;

void drawTextScreen(Display& display) {
    display.setMode(VideoMode::Text);
    display.clearText(7, 1);
    display.putText(0, 0, std::string(80, ' '), 0, 7);
    display.putText(2, 0, "VORTIKAL platform demo", 0, 7);
    // Box-drawing, shade and arrow glyphs show that the CP437 font is in place.
    display.putText(2, 2, "\xC9\xCD\xCD\xCD\xCD\xBB \xB0\xB1\xB2\xDB \x18\x19\x1A\x1B \x03\x04\x05\x06", 14, 1);
    display.putText(2, 4, "G: graphics screen   T: text screen   Esc: quit", 15, 1);
    for (int colour = 0; colour < 16; ++colour) display.putText(2 + colour * 4, 6, "\xDB\xDB\xDB", colour, 1);
    display.setCursor(2, 8, true);
}

void drawGraphicsScreen(Display& display) {
    display.setMode(VideoMode::Graphics);
    display.clearGraphics(1);
    for (int attribute = 0; attribute < 16; ++attribute)
        display.box(attribute * 40, 0, attribute * 40 + 39, 39, static_cast<std::uint8_t>(attribute), true);
    display.box(100, 100, 299, 199, 14, false);
    display.floodFill(200, 150, 4, 14);
    display.circle(450, 200, 80, 15);
    display.floodFill(450, 200, 2, 15);
    display.line(0, 479, 639, 240, 12);
    display.printGraphicsText(29, 2, "VORTIKAL platform demo: graphics screen", 10, 0);
}

std::string buttonName(MouseButton button) {
    return button == MouseButton::Right ? "right" : button == MouseButton::Middle ? "middle" : "left";
}

// The demo's loop: returns when Esc is pressed; closing the window ends it with SessionEnded.
void runDemo(Platform& platform, std::ostream& log) {
    drawTextScreen(platform.display());
    log << "ready" << std::endl;
    for (;;) {
        const std::string key = platform.readKey();
        MouseEvent event;
        while (platform.input().takeMouseEvent(event))
            if (event.kind == MouseEvent::Kind::Down)
                log << "click " << event.x_px << ' ' << event.y_px << ' ' << buttonName(event.button) << " clicks "
                    << event.clicks << std::endl;
        if (key.empty()) continue;
        log << "key " << vk::platform::keyName(key) << std::endl;
        const std::string upper = vk::platform::upperKey(key);
        if (key == vk::platform::kKeyEsc) return;
        if (upper == "G") drawGraphicsScreen(platform.display());
        if (upper == "T") drawTextScreen(platform.display());
    }
}

int reopenWindows(int times) {
    for (int i = 0; i < times; ++i) {
        Platform platform(vk::platform::makeBackendFromEnvironment());
        drawTextScreen(platform.display());
        platform.pump();
    }
    std::cout << "opened " << times << " windows" << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--reopen") {
        try {
            return reopenWindows(std::atoi(argv[2]));
        } catch (const std::exception& error) {
            std::cerr << "vk_platform_demo: " << error.what() << '\n';
            return 1;
        }
    }
    std::ofstream file;
    if (argc > 1) file.open(argv[1], std::ios::trunc);
    if (argc > 1 && !file) {
        std::cerr << "vk_platform_demo: cannot write the log " << argv[1] << '\n';
        return 1;
    }
    std::ostream& log = argc > 1 ? file : std::cout;
    try {
        Platform platform(vk::platform::makeBackendFromEnvironment());
        runDemo(platform, log);
    } catch (const vk::platform::SessionEnded& ended) {
        log << "ended: " << ended.what() << std::endl;
    } catch (const std::exception& error) {
        std::cerr << "vk_platform_demo: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
