#include "charts/fix_pacer.h"

#include <algorithm>

#include "platform/platform.h"

namespace vk {

void FixPacer::faster() { step_ = std::min(step_ + 1, kSpeeds.size() - 1); }

void FixPacer::slower() { step_ = step_ == 0 ? 0 : step_ - 1; }

void FixPacer::waitForNextFix(platform::Platform& platform, bool sound) {
    const double now = platform.nowMs();
    if (sound && step_ >= kDefaultStep) {
        dueMs_ = now;  // each fix's tone waits for the previous one
        return;
    }
    if (now < dueMs_) platform.sleepMs(dueMs_ - now);
    dueMs_ = std::max(dueMs_, now) + 1000.0 / speed();
}

}  // namespace vk
