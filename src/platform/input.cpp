#include "platform/input.h"

namespace vk::platform {

void Input::pushMouse(const MouseEvent& event) {
    movePointer(event.x_px, event.y_px);
    if (event.kind != MouseEvent::Kind::Wheel) {
        const bool down = event.kind == MouseEvent::Kind::Down;
        if (event.button == MouseButton::Left) leftDown_ = down;
        if (event.button == MouseButton::Right) rightDown_ = down;
    }
    mouse_.push_back(event);
}

void Input::movePointer(int x_px, int y_px) {
    pointerX_ = x_px;
    pointerY_ = y_px;
}

std::string Input::takeKey() {
    if (keys_.empty()) return "";
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

bool Input::takeMouseEvent(MouseEvent& event) {
    if (mouse_.empty()) return false;
    event = mouse_.front();
    mouse_.pop_front();
    ++mouseObservations_;
    return true;
}

}  // namespace vk::platform
