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
    selected_ = false;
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
    const int length = static_cast<int>(text_.size());
    cursor_ = std::clamp(cursor, 0, length);
    scroll_ = scrollShowing(cursor_, length, std::max(1, rect().width), scroll_);
}

int TextBox::scrollShowing(int cursor, int length, int width, int scroll) {
    // The cursor's cell must be inside the box, and no cell may stay empty while text before the
    // first shown character is hidden; within those bounds the box keeps its scroll, so moving
    // the cursor does not jump the text about.
    const int lowest = std::max(0, cursor - width + 1);
    const int highest = std::max(lowest, std::min(cursor, length - width));
    return std::clamp(scroll, lowest, highest);
}

void TextBox::selectAll() {
    selected_ = !text_.empty();
    moveCursor(static_cast<int>(text_.size()));
}

void TextBox::enteredByTab() { selectAll(); }

bool TextBox::handleKey(const std::string& key) {
    namespace keys = platform;
    const bool replacing = selected_;
    selected_ = false;
    const auto at = static_cast<std::size_t>(cursor_);
    const bool printable = key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32 && key[0] != 127;
    if (replacing && (printable || key == keys::kKeyBackspace || key == keys::kKeyDelete)) {
        edit(printable ? key : std::string(), printable ? 1 : 0);
    } else if (key == keys::kKeyLeft) {
        moveCursor(replacing ? 0 : cursor_ - 1);
    } else if (key == keys::kKeyRight) {
        moveCursor(cursor_ + 1);
    } else if (key == keys::kKeyHome) {
        moveCursor(0);
    } else if (key == keys::kKeyEnd) {
        moveCursor(static_cast<int>(text_.size()));
    } else if (key == keys::kKeyBackspace) {
        if (cursor_ > 0) edit(std::string(text_).erase(at - 1, 1), cursor_ - 1);
    } else if (key == keys::kKeyDelete) {
        if (at < text_.size()) edit(std::string(text_).erase(at, 1), cursor_);
    } else if (printable) {
        if (maxLength_ == 0 || static_cast<int>(text_.size()) < maxLength_)
            edit(std::string(text_).insert(at, key), cursor_ + 1);
    } else {
        selected_ = replacing;  // a key the box does not take leaves the selection alone
        return false;
    }
    return true;
}

void TextBox::mouseDown(const MouseHit& hit) {
    selected_ = false;
    moveCursor(scroll_ + hit.column);
}

void TextBox::draw(Painter& painter, bool focused) const {
    const Colours body = active() ? colours() : greyedColours();
    const int width = rect().width;
    painter.fill({0, 0, rect().height, width}, ' ', body);
    // A selection shows in the box's colours swapped, as the highlighted item of a list does.
    const Colours shown = focused && selected_ ? Colours{body.back, body.text} : body;
    painter.text(0, 0, text_.substr(static_cast<std::size_t>(scroll_), static_cast<std::size_t>(width)), shown);
    if (focused) painter.setCursor(0, cursor_ - scroll_);
}

}  // namespace vk::forms
