#include "platform/forms/text_box.h"

#include <algorithm>

#include "platform/keys.h"

namespace vk::forms {

TextBox::TextBox(Form& form, std::string name, Rect rect, std::string text)
    : Control(form, std::move(name), rect), text_(std::move(text)), cursor_(static_cast<int>(text_.size())) {
    setColours(0, 15);
    moveCursor(cursor_);
}

void TextBox::setText(std::string text) {
    const int end = static_cast<int>(text.size());
    edit(std::move(text), end);
}

void TextBox::edit(std::string text, int cursor) {
    const bool changed = text != text_;
    text_ = std::move(text);
    moveCursor(cursor);
    if (changed) fire(onChange);
}

void TextBox::moveCursor(int cursor) {
    cursor_ = std::clamp(cursor, 0, static_cast<int>(text_.size()));
    const int width = std::max(1, rect().width);
    if (cursor_ < scroll_) scroll_ = cursor_;
    if (cursor_ >= scroll_ + width) scroll_ = cursor_ - width + 1;
    scroll_ = std::clamp(scroll_, 0, static_cast<int>(text_.size()));
}

bool TextBox::handleKey(const std::string& key) {
    namespace keys = platform;
    const auto at = static_cast<std::size_t>(cursor_);
    if (key == keys::kKeyLeft) moveCursor(cursor_ - 1);
    else if (key == keys::kKeyRight) moveCursor(cursor_ + 1);
    else if (key == keys::kKeyHome) moveCursor(0);
    else if (key == keys::kKeyEnd) moveCursor(static_cast<int>(text_.size()));
    else if (key == keys::kKeyBackspace) {
        if (cursor_ > 0) edit(std::string(text_).erase(at - 1, 1), cursor_ - 1);
    } else if (key == keys::kKeyDelete) {
        if (at < text_.size()) edit(std::string(text_).erase(at, 1), cursor_);
    } else if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32 && key[0] != 127) {
        if (maxLength_ == 0 || static_cast<int>(text_.size()) < maxLength_)
            edit(std::string(text_).insert(at, key), cursor_ + 1);
    } else {
        return false;
    }
    return true;
}

void TextBox::mouseDown(const MouseHit& hit) { moveCursor(scroll_ + hit.column); }

void TextBox::draw(Painter& painter, bool focused) const {
    const Colours body = active() ? colours() : greyedColours();
    const int width = rect().width;
    painter.fill({0, 0, rect().height, width}, ' ', body);
    painter.text(0, 0, text_.substr(static_cast<std::size_t>(scroll_), static_cast<std::size_t>(width)), body);
    if (focused) painter.setCursor(0, cursor_ - scroll_);
}

}  // namespace vk::forms
