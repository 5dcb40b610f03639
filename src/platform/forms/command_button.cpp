#include "platform/forms/command_button.h"

#include "platform/keys.h"

namespace vk::forms {

CommandButton::CommandButton(Form& form, std::string name, Rect rect, const std::string& caption)
    : Control(form, std::move(name), rect), caption_(caption) {
    setColours(7, 0);
}

void CommandButton::click() {
    if (active()) fire(onClick);
}

void CommandButton::draw(Painter& painter, bool focused) const {
    const int height = rect().height, width = rect().width;
    Colours body = active() ? colours() : greyedColours();
    if (pressed_) body = {body.back, body.text};
    // The access letter stands out in white, or in yellow on a button whose text is white.
    const Colours access{static_cast<std::uint8_t>(body.text == 15 ? 14 : body.back == 15 ? 0 : 15), body.back};
    painter.fill({0, 0, height, width}, ' ', body);
    const int captionRow = height / 2;
    // Centred between the borders; an odd blank goes to the left, because the font's glyphs keep
    // their own blank column on the right (otherwise "Cancel" in a 9-cell button sits against its
    // left border with a wide gap on the right).
    const int captionColumn = std::max(1, 1 + (width - 2 - caption_.length() + 1) / 2);
    if (height >= 3) {
        painter.box({0, 0, height, width}, focused ? BoxStyle::Double : BoxStyle::Single, body);
    } else {
        // One-row buttons show the focus as pointers in place of the brackets.
        painter.put(captionRow, 0, focused ? glyph::kArrowRight : '[', body);
        painter.put(captionRow, width - 1, focused ? glyph::kArrowLeft : ']', body);
    }
    painter.caption(captionRow, captionColumn, caption_, body, active() ? access : body);
}

bool CommandButton::handleKey(const std::string& key) {
    if (key != platform::kKeyEnter && key != " ") return false;
    click();
    return true;
}

void CommandButton::mouseDown(const MouseHit&) { pressed_ = true; }

void CommandButton::mouseUp(const MouseHit&, bool inside) {
    pressed_ = false;
    if (inside) click();
}

}  // namespace vk::forms
