#include "dialogs/location_form.h"

#include <array>

#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"
#include "platform/forms/text_colours.h"
#include "platform/forms/window_layer.h"
#include "selection/location_validation.h"

namespace vk {
namespace {

using forms::CommandButton;
using forms::Label;
using forms::Rect;
using forms::TextBox;

using namespace forms::text_colour;

struct BoxDesign {
    LocselField field;
    const char* name;
    Rect rect;
    int back;
};

// In tab order: the two required boxes (red) first, then the optional filters (blue).
constexpr std::array<BoxDesign, 10> kBoxes{{
    {LocselField::ilat, "ilat", {1, 13, 1, 8}, kRed},
    {LocselField::ilon, "ilon", {3, 13, 1, 8}, kRed},
    {LocselField::isdate, "isdate", {5, 23, 1, 9}, kBlue},
    {LocselField::iedate, "iedate", {5, 55, 1, 9}, kBlue},
    {LocselField::ilwr, "ilwr", {7, 23, 1, 7}, kBlue},
    {LocselField::ihwr, "ihwr", {7, 55, 1, 7}, kBlue},
    {LocselField::ifd, "ifd", {10, 7, 1, 6}, kBlue},
    {LocselField::itd, "itd", {10, 33, 1, 7}, kBlue},
    {LocselField::ifmlr, "ifmlr", {14, 26, 1, 6}, kBlue},
    {LocselField::ifmhr, "ifmhr", {14, 60, 1, 8}, kBlue},
}};

struct LabelDesign {
    const char* name;
    Rect rect;
    const char* caption;
    int text;  // -1: the form's text colour
};

constexpr std::array<LabelDesign, 15> kLabels{{
    {"Label1", {1, 2, 1, 15}, "Latitude", kRed},
    {"Label11", {2, 42, 1, 30}, "Fields in red must be entered ", kRed},
    {"Label2", {3, 2, 1, 11}, "Longitude", kRed},
    {"Label3", {5, 2, 1, 20}, "Starting Date (MMDD)", -1},
    {"Label4", {5, 35, 1, 18}, "Ending Date (MMDD)", -1},
    {"Label5", {7, 2, 1, 20}, "Low Wind Range ", -1},
    {"Label6", {7, 35, 1, 19}, "High Wind Range ", -1},
    {"Label9", {9, 2, 1, 48}, "Direction Storm is moving to (degs. on compass)", -1},
    {"Label7", {10, 2, 1, 6}, "FROM:", -1},
    {"Label10", {10, 14, 1, 6}, "degs.", -1},
    {"Label8", {10, 20, 1, 14}, "clockwise TO:", -1},
    {"label20", {10, 41, 1, 5}, "degs.", -1},
    {"Label12", {11, 2, 2, 72},
     "(i.e. to select all storms moving to the NW the criteria would be FROM:270 TO:360)", kDarkGrey},
    {"Label13", {14, 2, 1, 25}, "Forward speed low range", -1},
    {"ifmrh", {14, 35, 1, 26}, "Forward speed high range", -1},
}};

class LocationForm {
public:
    explicit LocationForm(Context& ctx)
        : ctx_(ctx), form_("Locsel", Rect{3, 4, 20, 72}, "LOCATION SELECTION CRITERIA") {
        form_.setColours(7, 0);
        build();
        form_.onLoad = [this] {
            for (const BoxDesign& b : kBoxes) box(b.field).setText({});
        };
    }

    void show() { ctx_.windows->showModal(form_); }

private:
    TextBox& box(LocselField field) const {
        return form_.get<TextBox>(kBoxes[static_cast<std::size_t>(field)].name);
    }

    // Several labels reach into the box beside them ("Latitude" is 15 wide, its box starts at
    // column 13); the labels are added first, so they are painted below the boxes, which stay
    // readable. Labels take no focus, so the boxes and buttons keep their tab order 1 to 12.
    void build() {
        for (const LabelDesign& l : kLabels) {
            auto& label = form_.add<Label>(l.name, l.rect, l.caption);
            if (l.text >= 0) label.setTextColour(l.text);
        }
        for (const BoxDesign& b : kBoxes) form_.add<TextBox>(b.name, b.rect).setColours(b.back, kBrightWhite);
        auto& ok = form_.add<CommandButton>("ok", Rect{16, 15, 3, 9}, "OK");
        auto& cancel = form_.add<CommandButton>("cancel", Rect{16, 50, 3, 9}, "CANCEL");
        ok.setBackColour(kGreen);
        cancel.setBackColour(kRed);
        ok.onClick = [this] { okClicked(); };
        cancel.onClick = [this] { form_.close(); };
        form_.setCancelButton(&cancel);
        form_.setDefaultButton(&ok);
    }

    LocselEntries entries() const {
        auto text = [this](LocselField f) { return box(f).text(); };
        using F = LocselField;
        return {text(F::ilat), text(F::ilon), text(F::isdate), text(F::iedate), text(F::ilwr),
                text(F::ihwr), text(F::ifd),  text(F::itd),    text(F::ifmlr),  text(F::ifmhr)};
    }

    void okClicked() {
        const std::optional<LocselMessage> rejected = locselOk(entries(), ctx_.run, ctx_.db);
        if (!rejected) {
            form_.close();
            return;
        }
        forms::WindowLayer& windows = *ctx_.windows;
        if (rejected->beep) windows.beep();
        windows.messageBox(rejected->text);
        if (rejected->focus) form_.setFocus(box(*rejected->focus));
    }

    Context& ctx_;
    forms::Form form_;
};

}  // namespace

void showLocationForm(Context& ctx) { LocationForm(ctx).show(); }

}  // namespace vk
