#include "dialogs/chart_screens.h"

#include "platform/forms/window_layer.h"

namespace vk {

void runWithFormsSuspended(forms::WindowLayer& windows, const std::function<void()>& chart) {
    windows.suspend();
    try {
        chart();
    } catch (...) {
        windows.resume();
        throw;
    }
    windows.resume();
}

}  // namespace vk
