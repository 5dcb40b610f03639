#include "platform/mouse_driver.h"

#include <algorithm>

#include "platform/font.h"
#include "platform/platform.h"

namespace vk::platform {

namespace {
constexpr std::int16_t kDriverInstalled = -1;
constexpr std::int16_t kButtonCount = 2;
constexpr int kVirtualUnitsPerCell = 8;
constexpr int kBiosTextMode = 3;
constexpr int kBiosVgaMode = 0x12;
}  // namespace

bool MouseDriver::installed() const { return platform_.backend().mouseAvailable(); }

void MouseDriver::call(MouseRegisters& registers) {
    if (!installed()) return;
    switch (registers.ax) {
        case kMouseReset: return reset(registers);
        case kMouseShowCursor: return changeCursorLevel(+1);
        case kMouseHideCursor: return changeCursorLevel(-1);
        case kMousePosition: return reportPosition(registers);
        default: return;
    }
}

void MouseDriver::reset(MouseRegisters& registers) {
    registers.ax = kDriverInstalled;
    registers.bx = kButtonCount;
    cursorLevel_ = -1;
    platform_.backend().setPointerVisible(false);
}

void MouseDriver::changeCursorLevel(int step) {
    cursorLevel_ = std::min(cursorLevel_ + step, 0);
    platform_.backend().setPointerVisible(cursorLevel_ == 0);
}

void MouseDriver::reportPosition(MouseRegisters& registers) {
    // Polling loops call this in place of reading keys, so it must let input in.
    platform_.pump();
    Input& input = platform_.input();
    input.notePointerRead();
    registers.bx = static_cast<std::int16_t>((input.leftDown() ? 1 : 0) | (input.rightDown() ? 2 : 0));
    if (platform_.display().mode() == VideoMode::Text) {
        registers.cx = static_cast<std::int16_t>(input.pointerX() / kGlyphWidth_px * kVirtualUnitsPerCell);
        registers.dx = static_cast<std::int16_t>(input.pointerY() / kGlyphHeight_px * kVirtualUnitsPerCell);
    } else {
        registers.cx = static_cast<std::int16_t>(input.pointerX());
        registers.dx = static_cast<std::int16_t>(input.pointerY());
    }
}

BiosVideoMode queryVideoMode(const Platform& platform) {
    const bool text = platform.display().mode() == VideoMode::Text;
    return BiosVideoMode{text ? kBiosTextMode : kBiosVgaMode, Display::kTextColumns};
}

}  // namespace vk::platform
