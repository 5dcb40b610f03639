// Pieces the selection windows are built from: their labels from a table, the OK and CANCEL
// pair, and the rejected-entry message (beep, message box, focus on the box to correct).
#pragma once

#include <span>

#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/text_colours.h"
#include "platform/font.h"
#include "platform/forms/window_layer.h"
#include "selection/form_message.h"

namespace vk {

struct LabelDesign {
    const char* name;
    forms::Rect rect;
    const char* caption;
    int text;  // -1: the form's text colour
};

// Labels are added before the boxes, so a label that reaches into the box beside it is painted
// below the box; labels take no focus, so they leave the tab order alone.
inline void addLabels(forms::Form& form, std::span<const LabelDesign> labels) {
    for (const LabelDesign& l : labels) {
        auto& label = form.add<forms::Label>(l.name, l.rect, l.caption);
        if (l.text >= 0) label.setTextColour(l.text);
    }
}

// OK (green, also Enter in a box) and CANCEL (red, also Esc).
struct OkAndCancel {
    forms::CommandButton& ok;
    forms::CommandButton& cancel;
};

inline OkAndCancel addOkAndCancel(forms::Form& form, forms::Rect okRect, forms::Rect cancelRect) {
    auto& ok = form.add<forms::CommandButton>("ok", okRect, "OK");
    auto& cancel = form.add<forms::CommandButton>("cancel", cancelRect, "CANCEL");
    ok.setBackColour(forms::text_colour::kGreen);
    cancel.setBackColour(forms::text_colour::kRed);
    form.setCancelButton(&cancel);
    form.setDefaultButton(&ok);
    return {ok, cancel};
}

// `box(field)` is the text box of a field. Messages are UTF-8 (they may quote what was typed);
// the window layer shows CP437.
template <typename Field, typename BoxOf>
void showFormMessage(forms::WindowLayer& windows, forms::Form& form, const FormMessage<Field>& message, BoxOf box) {
    if (message.beep) windows.beep();
    windows.messageBox(platform::utf8ToCp437(message.text));
    if (message.focus) form.setFocus(box(*message.focus));
}

}  // namespace vk
