#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "platform/desktop_module.h"
#include "platform/font.h"
#include "platform/headless/headless_backend.h"

namespace vk::platform {

Platform::Platform(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
    // Loading the font here makes a missing font file fail at start, not at the first chart.
    systemFont();
    const std::string redirect = backend_->printerRedirect();
    if (!redirect.empty()) printer_.redirectTo(redirect);
}

void Platform::pump() { backend_->pump(display_, input_); }

std::string Platform::readKey() {
    pump();
    return input_.takeKey();
}

void Platform::sleepMs(double ms) { backend_->sleepMs(ms, display_, input_); }

double Platform::nowMs() const { return backend_->nowMs(); }

double Platform::ticks() const { return nowMs() / 1000.0 * kTicksPerSecond; }

std::string Platform::dateTimeText() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Short date M/D/YYYY and the time on the 24-hour clock with seconds: at most 19 characters,
    // the width of the status line's clock.
    char text[48];
    std::snprintf(text, sizeof text, "%d/%d/%d %02d:%02d:%02d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                  local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::unique_ptr<Backend> makeBackendFromEnvironment() {
    const char* chosen = std::getenv("VORTIKAL_BACKEND");
    const std::string name = chosen && *chosen ? chosen : "sdl";
    if (name == "sdl") return loadDesktopBackend();
    if (name == "headless") return makeHeadlessBackendFromEnvironment();
    throw std::runtime_error("VORTIKAL_BACKEND is \"" + name + "\"; use sdl or headless");
}

}  // namespace vk::platform
