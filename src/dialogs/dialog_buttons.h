// The command buttons of the full-screen dialogs: black captions on the button's own colour.
#pragma once

#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/text_colours.h"

namespace vk {

inline forms::CommandButton& addDialogButton(forms::Form& form, const char* name, forms::Rect rect, const char* caption,
                                             int back) {
    auto& button = form.add<forms::CommandButton>(name, rect, caption);
    button.setColours(back, forms::text_colour::kBlack);
    return button;
}

}  // namespace vk
