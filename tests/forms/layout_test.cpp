// Where forms and controls land on the screen, and how they look.
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "forms_fixture.h"
#include "platform/forms/command_button.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"

namespace vk::forms::testing {
namespace {

class LayoutTest : public FormsTest {
protected:
    // Laid out like the location dialog: 20 x 72 at row 3, column 4.
    Form form{"Locsel", Rect{3, 4, 20, 72}, "LOCATION SELECTION CRITERIA"};

    LayoutTest() { form.setColours(7, 0); }
};

TEST_F(LayoutTest, TitleIsCentredInTheTopRowInTheFormsColoursReversed) {
    layer.show(form);
    layer.render();
    const std::string title = "LOCATION SELECTION CRITERIA";
    const int column = 4 + (72 - static_cast<int>(title.size())) / 2;
    EXPECT_EQ(screenRow(3).substr(static_cast<std::size_t>(column), title.size()), title);
    EXPECT_EQ(cell(3, 4).bg, 0);
    EXPECT_EQ(cell(3, 4).fg, 7);
    EXPECT_EQ(cell(4, 4).bg, 7);
}

TEST_F(LayoutTest, ControlPositionsCountFromTheRowBelowTheTitle) {
    auto& label = form.add<Label>("Label1", Rect{1, 2, 1, 15}, "Latitude");
    label.setTextColour(4);
    auto& box = form.add<TextBox>("ilat", Rect{1, 13, 1, 8});
    box.setColours(4, 15);
    box.setText("25");
    layer.show(form);
    layer.render();
    EXPECT_EQ(screenRow(5).substr(6, 8), "Latitude");
    EXPECT_EQ(cell(5, 6).fg, 4);
    EXPECT_EQ(cell(5, 6).bg, 7);
    EXPECT_EQ(screenRow(5).substr(17, 8), "25      ");
    EXPECT_EQ(cell(5, 24).bg, 4);
    EXPECT_EQ(cell(5, 25).bg, 7) << "the text box is 8 cells wide";
}

TEST_F(LayoutTest, FrameContentsCountFromInsideItsBorder) {
    auto& frame = form.add<Frame>("panel", Rect{2, 3, 5, 20});
    frame.setColours(3, 0);
    frame.add<Label>("inner", Rect{0, 0, 1, 5}, "Hello");
    layer.show(form);
    layer.render();
    // Frame at client (2, 3) is screen (6, 7); its inside starts at (7, 8).
    EXPECT_EQ(cell(6, 7).ch, 0xDA);
    EXPECT_EQ(screenRow(7).substr(8, 5), "Hello");
    EXPECT_EQ(cell(7, 8).bg, 3) << "a control without colours takes its frame's";
}

TEST_F(LayoutTest, ControlsAreClippedToTheirForm) {
    form.add<Label>("wide", Rect{2, 60, 1, 20}, "0123456789ABCDEFGHIJ");
    layer.show(form);
    layer.render();
    // The client area ends at screen column 75; the shadow follows in column 76.
    EXPECT_EQ(screenRow(6).substr(64, 12), "0123456789AB");
    EXPECT_EQ(cell(6, 76).ch, ' ');
    EXPECT_EQ(cell(6, 76).bg, 0);
}

TEST_F(LayoutTest, ButtonsShowBordersAndTheFocus) {
    auto& ok = form.add<CommandButton>("ok", Rect{16, 15, 3, 9}, "OK");
    ok.setBackColour(2);
    auto& cancel = form.add<CommandButton>("cancel", Rect{0, 0, 1, 10}, "CANCEL");
    layer.show(form);
    layer.render();
    // ok has the focus (first in tab order): a double border. Screen (20, 19) is its corner.
    EXPECT_EQ(cell(20, 19).ch, 0xC9);
    EXPECT_EQ(screenRow(21).substr(19, 9), "\xBA   OK  \xBA");
    EXPECT_EQ(cell(21, 22).bg, 2);
    // "Cancel" in the storm list's 9-cell button: clear of both borders' glyph sides.
    form.add<CommandButton>("storms", Rect{12, 40, 3, 9}, "Cancel");
    layer.render();
    EXPECT_EQ(screenRow(17).substr(44, 9), "\xB3 Cancel\xB3");
    EXPECT_EQ(screenRow(4).substr(4, 10), "[ CANCEL ]");
    form.setFocus(cancel);
    layer.render();
    EXPECT_EQ(cell(20, 19).ch, 0xDA);
    EXPECT_EQ(screenRow(4).substr(4, 10), "\x10 CANCEL \x11");
}

TEST_F(LayoutTest, FocusedTextBoxShowsTheCursorAtTheInsertionPoint) {
    auto& box = form.add<TextBox>("ilat", Rect{1, 13, 1, 8});
    box.setText("123");
    layer.show(form);
    layer.render();
    EXPECT_TRUE(platform().display().cursorVisible());
    EXPECT_EQ(platform().display().cursorRow(), 5);
    EXPECT_EQ(platform().display().cursorColumn(), 17 + 3);
}

TEST_F(LayoutTest, DisabledLabelIsGreyed) {
    auto& label = form.add<Label>("lsn", Rect{1, 0, 1, 11}, "STORM NAME:");
    label.setEnabled(false);
    layer.show(form);
    layer.render();
    EXPECT_EQ(screenRow(5).substr(4, 11), "STORM NAME:");
    EXPECT_EQ(cell(5, 4).fg, 8);
}

TEST_F(LayoutTest, CentredLabelAndWrappedLines) {
    form.add<Label>("centre", Rect{0, 0, 1, 10}, "abcd", Alignment::Centre);
    form.add<Label>("wrap", Rect{2, 0, 2, 12}, "one two three four");
    layer.show(form);
    layer.render();
    EXPECT_EQ(screenRow(4).substr(4, 10), "   abcd   ");
    EXPECT_EQ(screenRow(6).substr(4, 12), "one two     ");
    EXPECT_EQ(screenRow(7).substr(4, 12), "three four  ");
}

TEST(WrapText, BreaksAtTheLastBlankOfEachRowOrMidWordWithoutOne) {
    struct Case {
        std::string text;
        int width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one two three", 7, {"one two", "three"}},
        {"one two three", 8, {"one two", "three"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"ab cdefghij", 4, {"ab", "cdef", "ghij"}},
        {"ab   cd", 3, {"ab ", "cd"}},
        {"", 5, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrapText(c.text, c.width), c.lines) << c.text << " / " << c.width;
}

// An 8 MB line without a blank once took minutes: each row searched back to the start of the
// text for a blank.
TEST(WrapText, ALongLineWithoutBlanksWrapsInOnePass) {
    EXPECT_EXIT(
        {
            ::alarm(60);
            const std::string line(std::size_t{8} << 20, 'x');
            const std::vector<std::string> lines = wrapText(line + " end", 78);
            std::exit(lines.size() == line.size() / 78 + 1 && lines.back() == "xxxxxxxxxxxxxxxxxxxx end" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vk::forms::testing
