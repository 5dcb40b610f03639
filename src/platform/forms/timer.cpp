#include "platform/forms/timer.h"

namespace vk::forms {

Timer::Timer(Form& form, std::string name, Rect rect, int intervalMs)
    : Control(form, std::move(name), rect), intervalMs_(intervalMs) {
    setTabStop(false);
}

void Timer::setInterval(int intervalMs) {
    intervalMs_ = intervalMs;
    dueMs_.reset();
}

void Timer::poll(double nowMs) {
    if (!enabled() || intervalMs_ <= 0) {
        dueMs_.reset();
        return;
    }
    if (!dueMs_) {
        dueMs_ = nowMs + intervalMs_;
        return;
    }
    if (nowMs < *dueMs_) return;
    // Ticks missed while the loop was busy elsewhere (a chart) are not caught up one by one.
    *dueMs_ += intervalMs_;
    if (*dueMs_ <= nowMs) *dueMs_ = nowMs + intervalMs_;
    fire(onTimer);
}

}  // namespace vk::forms
