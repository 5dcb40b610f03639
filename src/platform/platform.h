// The platform the program runs on: display, input, sound, clock and printer over one backend.
#pragma once

#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/mouse_driver.h"
#include "platform/printer.h"
#include "platform/sound.h"

namespace vk::platform {

class Platform {
public:
    explicit Platform(std::unique_ptr<Backend> backend);

    Display& display() { return display_; }
    Input& input() { return input_; }
    Sound& sound() { return sound_; }
    Printer& printer() { return printer_; }
    Backend& backend() { return *backend_; }
    const Display& display() const { return display_; }
    MouseDriver& mouseDriver() { return mouseDriver_; }

    // Pumps the backend (input in, display out) without waiting.
    void pump();
    // Non-blocking read of one key after a pump; "" when none is waiting.
    std::string readKey();
    // Lets time pass while the display stays live.
    void sleepMs(double ms);
    double nowMs() const;
    // Clock ticks (18.2 per second) since the platform started.
    double ticks() const;
    // "DDDDD TTTTT": the short date, one space, the long time with seconds.
    std::string dateTimeText() const;

private:
    Display display_;
    Input input_;
    std::unique_ptr<Backend> backend_;
    Sound sound_{*this};
    Printer printer_;
    MouseDriver mouseDriver_{*this};
};

// Picks the backend: "sdl" (a desktop window, the default) or "headless" (scripted input and file
// outputs), from the VORTIKAL_BACKEND environment variable. Throws std::runtime_error with one
// clear line when the chosen backend cannot start (for example no display for "sdl").
std::unique_ptr<Backend> makeBackendFromEnvironment();

}  // namespace vk::platform
