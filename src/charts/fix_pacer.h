// How fast the tracker draws: a speed in fixes a second, chosen in steps, and the wait before each
// fix that holds the drawing to it by the clock. With sound on, the one-tick tones already pace
// the drawing at about 18 fixes a second, so the clock waits only at the slower speeds.
#pragma once

#include <array>
#include <cstddef>

namespace vk::platform {
class Platform;
}

namespace vk {

class FixPacer {
public:
    static constexpr std::array<int, 10> kSpeeds = {1, 2, 4, 9, 18, 36, 72, 144, 288, 500};
    static constexpr std::size_t kDefaultStep = 4;  // 18 a second, the pace of the tones

    int speed() const { return kSpeeds[step_]; }
    // One step up or down; the ends of the steps stay where they are.
    void faster();
    void slower();
    // Lets time pass, pumping input, until the next fix is due. A drawing that fell behind (a
    // pause, a slow screen) goes on at the speed from now, without catching up in a burst.
    void waitForNextFix(platform::Platform& platform, bool sound);

private:
    std::size_t step_ = kDefaultStep;
    double dueMs_ = 0;
};

}  // namespace vk
