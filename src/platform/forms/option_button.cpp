#include "platform/forms/option_button.h"

#include <algorithm>

#include "platform/forms/form.h"
#include "platform/keys.h"

namespace vk::forms {

OptionButton::OptionButton(Form& form, std::string name, Rect rect, const std::string& caption, bool value)
    : Control(form, std::move(name), rect), caption_(caption), value_(false) {
    setValue(value);
}

std::vector<OptionButton*> OptionButton::group() const {
    std::vector<OptionButton*> members;
    for (const auto& control : form().controls()) {
        auto* option = dynamic_cast<OptionButton*>(control.get());
        if (option && option->container() == container()) members.push_back(option);
    }
    return members;
}

void OptionButton::setValue(bool value) {
    if (value)
        for (OptionButton* other : group()) other->value_ = false;
    value_ = value;
}

void OptionButton::select() {
    setValue(true);
    fire(onClick);
}

void OptionButton::selectNeighbour(int step) {
    std::vector<OptionButton*> members = group();
    std::erase_if(members, [this](const OptionButton* o) { return o != this && !o->canTakeFocus(); });
    const auto self = std::find(members.begin(), members.end(), this) - members.begin();
    const auto count = static_cast<std::ptrdiff_t>(members.size());
    OptionButton* next = members[static_cast<std::size_t>((self + step + count) % count)];
    form().setFocus(*next);
    next->select();
}

bool OptionButton::handleKey(const std::string& key) {
    if (key == " ") select();
    else if (key == platform::kKeyUp || key == platform::kKeyLeft) selectNeighbour(-1);
    else if (key == platform::kKeyDown || key == platform::kKeyRight) selectNeighbour(1);
    else return false;
    return true;
}

void OptionButton::mouseDown(const MouseHit&) { select(); }

void OptionButton::draw(Painter& painter, bool focused) const {
    const Colours body = active() ? colours() : greyedColours();
    const Colours access{static_cast<std::uint8_t>(body.back == 15 ? 0 : 15), body.back};
    // The focused option shows its caption the other way round.
    const Colours text = focused ? Colours{body.back, body.text} : body;
    painter.fill({0, 0, rect().height, rect().width}, ' ', body);
    painter.text(0, 0, value_ ? "(*)" : "( )", body);
    painter.caption(0, 4, caption_, text, focused || !active() ? text : access);
    if (focused) painter.setCursor(0, 1);
}

}  // namespace vk::forms
