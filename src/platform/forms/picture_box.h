// A picture box used as a small text terminal: cleared, then printed into line by line, with
// tab() moving to a text column (counted from 1, as print columns are). Printing below the last
// row scrolls the contents up. What was printed can be read back.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace vk::forms {

class PictureBox : public Control {
public:
    PictureBox(Form& form, std::string name, Rect rect);

    void clear();
    // Writes `text` at the print position, cut at the right edge; the position moves past it.
    void print(const std::string& text);
    void printLine(const std::string& text = {});
    void newLine();
    // Moves to column `column` (1 = the left edge); a column left of the position starts a new line.
    void tab(int column);
    int printRow() const { return row_; }
    int printColumn() const { return column_ + 1; }

    // Row `row` (from 0) as shown, trailing blanks removed.
    std::string line(int row) const;
    // Every row, trailing blanks removed, joined by "\n" (empty rows at the end left out).
    std::string text() const;

    void draw(Painter& painter, bool focused) const override;

private:
    std::vector<std::string> rows_;
    int row_ = 0, column_ = 0;
};

}  // namespace vk::forms
