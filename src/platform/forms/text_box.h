// A one-line text box: typing inserts at the cursor; Backspace, Delete, Home, End, Left and Right
// edit and move; the text scrolls sideways to keep the cursor inside the display width. Change
// runs whenever the text changes, by typing or by code. Enter is left to the form, which runs
// its default button, if it has one.
#pragma once

#include "platform/forms/control.h"

namespace vk::forms {

class TextBox : public Control {
public:
    TextBox(Form& form, std::string name, Rect rect, std::string text = {});

    const std::string& text() const { return text_; }
    // Replaces the text and puts the cursor at its end.
    void setText(std::string text);
    int cursor() const { return cursor_; }
    // The longest text typing may make; 0 means no limit.
    void setMaxLength(int maxLength) { maxLength_ = maxLength; }

    Event onChange;

    bool takesFocus() const override { return true; }
    void draw(Painter& painter, bool focused) const override;
    bool handleKey(const std::string& key) override;
    void mouseDown(const MouseHit& hit) override;

private:
    void edit(std::string text, int cursor);
    void moveCursor(int cursor);

    std::string text_;
    int cursor_ = 0;   // insertion point, 0..text size
    int scroll_ = 0;   // first character shown
    int maxLength_ = 0;
};

}  // namespace vk::forms
