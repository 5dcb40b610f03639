#include "platform/forms/canvas.h"

namespace vk::forms {

void Canvas::clear() {
    cells_.fill(platform::Cell{' ', 7, 0});
    cursorVisible_ = false;
}

void Canvas::put(int row, int column, std::uint8_t ch, Colours colours) {
    if (onScreen(row, column)) cells_[row * kColumns + column] = {ch, colours.text, colours.back};
}

void Canvas::shade(int row, int column) {
    if (!onScreen(row, column)) return;
    auto& cell = cells_[row * kColumns + column];
    cell.fg = 8;
    cell.bg = 0;
}

void Canvas::copyTo(platform::Display& display) const {
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const auto& want = at(row, column);
            const auto have = display.cell(column, row);
            if (have.ch != want.ch || have.fg != want.fg || have.bg != want.bg)
                display.putCell(column, row, want.ch, want.fg, want.bg);
        }
    }
    if (display.cursorVisible() != cursorVisible_ ||
        (cursorVisible_ && (display.cursorRow() != cursorRow_ || display.cursorColumn() != cursorColumn_)))
        display.setCursor(cursorColumn_, cursorRow_, cursorVisible_);
}

void Painter::put(int row, int column, std::uint8_t ch, Colours colours) {
    const int screenRow = originRow_ + row, screenColumn = originColumn_ + column;
    if (clip_.contains(screenRow, screenColumn)) canvas_.put(screenRow, screenColumn, ch, colours);
}

void Painter::text(int row, int column, const std::string& text, Colours colours) {
    for (std::size_t i = 0; i < text.size(); ++i)
        put(row, column + static_cast<int>(i), static_cast<std::uint8_t>(text[i]), colours);
}

void Painter::caption(int row, int column, const Caption& caption, Colours colours, Colours accessColours) {
    text(row, column, caption.text(), colours);
    if (caption.accessIndex() >= 0)
        put(row, column + caption.accessIndex(),
            static_cast<std::uint8_t>(caption.text()[static_cast<std::size_t>(caption.accessIndex())]), accessColours);
}

void Painter::fill(const Rect& local, std::uint8_t ch, Colours colours) {
    for (int row = local.row; row < local.bottom(); ++row)
        for (int column = local.column; column < local.right(); ++column) put(row, column, ch, colours);
}

void Painter::box(const Rect& local, BoxStyle style, Colours colours) {
    if (local.height < 2 || local.width < 2) return;
    const bool dbl = style == BoxStyle::Double;
    const int last = local.bottom() - 1, right = local.right() - 1;
    for (int column = local.column + 1; column < right; ++column) {
        put(local.row, column, dbl ? glyph::kDoubleHorizontal : glyph::kHorizontal, colours);
        put(last, column, dbl ? glyph::kDoubleHorizontal : glyph::kHorizontal, colours);
    }
    for (int row = local.row + 1; row < last; ++row) {
        put(row, local.column, dbl ? glyph::kDoubleVertical : glyph::kVertical, colours);
        put(row, right, dbl ? glyph::kDoubleVertical : glyph::kVertical, colours);
    }
    put(local.row, local.column, dbl ? glyph::kDoubleTopLeft : glyph::kTopLeft, colours);
    put(local.row, right, dbl ? glyph::kDoubleTopRight : glyph::kTopRight, colours);
    put(last, local.column, dbl ? glyph::kDoubleBottomLeft : glyph::kBottomLeft, colours);
    put(last, right, dbl ? glyph::kDoubleBottomRight : glyph::kBottomRight, colours);
}

void Painter::setCursor(int row, int column) {
    const int screenRow = originRow_ + row, screenColumn = originColumn_ + column;
    if (clip_.contains(screenRow, screenColumn)) canvas_.setCursor(screenRow, screenColumn);
}

std::string fitText(const std::string& text, int width, bool centred) {
    if (width <= 0) return {};
    const int length = static_cast<int>(text.size());
    if (length >= width) return text.substr(0, static_cast<std::size_t>(width));
    const int before = centred ? (width - length) / 2 : 0;
    return std::string(static_cast<std::size_t>(before), ' ') + text +
           std::string(static_cast<std::size_t>(width - length - before), ' ');
}

}  // namespace vk::forms
