#include "charts/chart_input.h"

#include "platform/keys.h"
#include "startup/mouse_services.h"

namespace vk {

ChartInput::ChartInput(Context& ctx, bool ignoreHeldButtons) : ctx_(ctx) {
    if (ignoreHeldButtons) pollPointer();
}

std::string ChartInput::readKey() { return platform::upperKey(ctx_.platform.readKey()); }

void ChartInput::discardWaitingKey() {
    if (ctx_.platform.input().hasKey()) ctx_.platform.input().takeKey();
}

PointerReading ChartInput::pollPointer() {
    PointerReading reading;
    if (!ctx_.run.mousePresent) return reading;
    int left = 0, right = 0;
    pollMouse(ctx_, reading.y, reading.x, left, right);
    reading.leftPressed = left != 0 && !leftDown_;
    reading.rightPressed = right != 0 && !rightDown_;
    leftDown_ = left != 0;
    rightDown_ = right != 0;
    return reading;
}

void ChartInput::rest() { ctx_.platform.sleepMs(kIdlePollMs); }

}  // namespace vk
