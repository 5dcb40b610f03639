// Keyboard and mouse input of the chart screens: upper-cased keys read without waiting, and the
// mouse buttons reported once per press, so that a button held across several polls acts once.
#pragma once

#include <string>

#include "startup/context.h"

namespace vk {

// One look at the mouse: the pointer and the buttons that went down since the last look.
struct PointerReading {
    int x = 0;
    int y = 0;
    bool leftPressed = false;
    bool rightPressed = false;
};

class ChartInput {
public:
    // How long an idle wait loop rests between polls, so that it does not spin the processor.
    static constexpr double kIdlePollMs = 8;

    // With `ignoreHeldButtons`, buttons already down at the first look count only once released
    // and pressed again.
    explicit ChartInput(Context& ctx, bool ignoreHeldButtons = false);

    // The next key, upper-cased, or "" when none is waiting.
    std::string readKey();
    // Drops one key typed before now (during the drawing), without looking for new input.
    void discardWaitingKey();
    // Polls the mouse when one is present; nothing pressed otherwise.
    PointerReading pollPointer();
    // Lets a little time pass between the polls of a wait loop.
    void rest();

private:
    Context& ctx_;
    bool leftDown_ = false;
    bool rightDown_ = false;
};

}  // namespace vk
