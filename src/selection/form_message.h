// What a selection dialog shows when its OK button rejects the entries.
#pragma once

#include <optional>
#include <string>

namespace vk {

// The dialog beeps when `beep` is set, shows `text` in a message box with an OK button, then
// gives `focus` the input focus (none: the focus stays where it was). The window stays open
// with the user's entries.
template <typename Field>
struct FormMessage {
    std::string text;
    std::optional<Field> focus;
    bool beep = true;

    bool operator==(const FormMessage&) const = default;
};

}  // namespace vk
