/*
 * Takes a storm name, a year or a wind range from the user and passes the four texts to
 * nywselOk(), which decides what happens next. The constructor builds the controls once; loading
 * the form then clears the boxes and enables the groups that the active function calls for, so
 * that code must be set before the form is shown. OK shows a message, closes the window or draws a
 * graph, and CANCEL resets the active function and closes.
 */
#include "dialogs/nywsel_form.h"

#include <array>
#include <utility>

#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"
#include "platform/forms/text_colours.h"
#include "platform/forms/window_layer.h"
#include "selection/nyw_validation.h"

namespace vk {
namespace {

using forms::CommandButton;
using forms::Label;
using forms::Rect;
using forms::TextBox;

using namespace forms::text_colour;

class NywselForm {
public:
    NywselForm(Context& ctx, ChartScreens charts)
        : ctx_(ctx), charts_(std::move(charts)), form_("nywsel", Rect{5, 17, 16, 46}) {
        form_.setColours(3, 0);
        build();
        form_.onLoad = [this] { setUp(); };
    }

    void show() { ctx_.windows->showModal(form_); }

private:
    // Finds a text box by the name build() gave it. The enumerator's value indexes kNames, so
    // NywselField must keep the order ISN, ISY, ilwr, ihwr, and a box renamed in build() must be
    // renamed here too.
    TextBox& box(NywselField field) const {
        static constexpr std::array<const char*, 4> kNames{"ISN", "ISY", "ilwr", "ihwr"};
        return form_.get<TextBox>(kNames[static_cast<std::size_t>(field)]);
    }

    // Controls are added in their tab order; the labels take no focus, so theirs only records
    // the window design.
    void build() {
        auto& lsn = form_.add<Label>("lsn", Rect{1, 14, 1, 11}, "STORM NAME:");
        auto& isn = form_.add<TextBox>("ISN", Rect{1, 27, 1, 12});
        auto& isy = form_.add<TextBox>("ISY", Rect{4, 27, 1, 8});
        auto& ilwr = form_.add<TextBox>("ilwr", Rect{7, 27, 1, 7});
        auto& ihwr = form_.add<TextBox>("ihwr", Rect{9, 27, 1, 7});
        auto& ok = form_.add<CommandButton>("ok", Rect{12, 6, 3, 9}, "OK");
        auto& cancel = form_.add<CommandButton>("CANCEL", Rect{12, 30, 3, 10}, "CANCEL");
        auto& lsy = form_.add<Label>("lsy", Rect{4, 14, 1, 12}, "STORM YEAR:");
        auto& llwr = form_.add<Label>("llwr", Rect{7, 10, 1, 15}, "LOW WIND RANGE:");
        auto& lhwr = form_.add<Label>("lhwr", Rect{9, 9, 1, 16}, "HIGH WIND RANGE:");
        for (TextBox* b : {&isn, &isy, &ilwr, &ihwr}) b->setTextColour(kBrightWhite);
        ok.setBackColour(kGreen);
        cancel.setBackColour(kRed);
        ok.onClick = [this] { okClicked(); };
        cancel.onClick = [this] { cancelClicked(); };
        form_.setCancelButton(&cancel);
        form_.setDefaultButton(&ok);
        // Labels are grouped with their boxes so that setUp() enables or disables a prompt and its
        // entry together.
        nameControls_ = {&lsn, &isn};
        yearControls_ = {&lsy, &isy};
        windControls_ = {&llwr, &ilwr, &lhwr, &ihwr};
    }

    void setUp() {
        for (NywselField f : {NywselField::ISN, NywselField::ISY, NywselField::ilwr, NywselField::ihwr})
            box(f).setText({});
        const NywselSetup setup = nywselSetup(ctx_.run.activeFunction);
        form_.setTitle(setup.caption);
        for (forms::Control* c : nameControls_) c->setEnabled(setup.nameEnabled);
        for (forms::Control* c : yearControls_) c->setEnabled(setup.yearEnabled);
        for (forms::Control* c : windControls_) c->setEnabled(setup.windEnabled);
    }

    NywselEntries entries() const {
        return {box(NywselField::ISN).text(), box(NywselField::ISY).text(), box(NywselField::ilwr).text(),
                box(NywselField::ihwr).text()};
    }

    // Only the Close outcome ends the modal run here; after a message or a graph the window is
    // still up and the user can change the entries and press OK again.
    void okClicked() {
        const NywselEntries typed = entries();
        const NywselOutcome outcome = nywselOk(typed, ctx_.run, ctx_.db);
        switch (outcome.next) {
            case NywselNext::ShowMessage: report(outcome); break;
            case NywselNext::Close: form_.close(); break;
            case NywselNext::ShowGraph: showGraph(typed.ISY); break;
        }
    }

    void report(const NywselOutcome& outcome) {
        forms::WindowLayer& windows = *ctx_.windows;
        if (outcome.message.beep) windows.beep();
        windows.messageBox(outcome.message.text);
        if (outcome.clearNameAndYear) {
            box(NywselField::ISN).setText({});
            box(NywselField::ISY).setText({});
        }
        // The message may name no field, and then the focus is left where it is.
        if (outcome.message.focus) form_.setFocus(box(*outcome.message.focus));
    }

    // The graph header shows the year as the user typed it; the window stays open for the next
    // lookup with its entries.
    void showGraph(const std::string& typedYear) {
        runWithFormsSuspended(*ctx_.windows, [&] { charts_.windPressureGraph(ctx_, typedYear); });
        form_.settleFocus();
    }

    void cancelClicked() {
        // Done before closing, so the code that continues after show() finds no function active.
        ctx_.run.activeFunction = kFunctionNone;
        form_.close();
    }

    Context& ctx_;
    ChartScreens charts_;
    forms::Form form_;
    std::vector<forms::Control*> nameControls_, yearControls_, windControls_;
};

}  // namespace

// The form is a temporary that lives until this statement ends, so the callbacks that captured its
// address stay valid for the whole modal run.
void showNywselForm(Context& ctx, ChartScreens charts) { NywselForm(ctx, std::move(charts)).show(); }

}  // namespace vk
