// A frame: a bordered panel that holds controls. Its controls sit relative to the inside of the
// border, take its colours unless they have their own, and are hidden, disabled and skipped by
// the focus together with it.
#pragma once

#include "platform/forms/caption.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"

namespace vk::forms {

class Frame : public Control {
public:
    Frame(Form& form, std::string name, Rect rect, const std::string& caption = {});

    // Creates a control of the form inside this frame (last in the form's tab order).
    template <class T, class... Args>
    T& add(std::string name, Rect rect, Args&&... args) {
        T& control = form().add<T>(std::move(name), rect, std::forward<Args>(args)...);
        control.setContainer(this);
        return control;
    }

    const Caption& caption() const { return caption_; }
    void setCaption(const std::string& caption) { caption_ = Caption(caption); }
    // The cells inside the border, on screen.
    Rect insideScreenRect() const;
    void draw(Painter& painter, bool focused) const override;

private:
    Caption caption_;
};

}  // namespace vk::forms
