// Drawing target of the layer: a full text screen of cells that each turn of the event loop is
// painted from scratch (bottom form first), then copied into the display where it differs.
// A Painter draws in coordinates local to one form or control and clips to its region.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/display.h"
#include "platform/forms/caption.h"
#include "platform/forms/geometry.h"

namespace vk::forms {

// CP437 line-drawing characters used by the toolkit.
namespace glyph {
inline constexpr std::uint8_t kHorizontal = 0xC4, kVertical = 0xB3;
inline constexpr std::uint8_t kTopLeft = 0xDA, kTopRight = 0xBF, kBottomLeft = 0xC0, kBottomRight = 0xD9;
inline constexpr std::uint8_t kDoubleHorizontal = 0xCD, kDoubleVertical = 0xBA;
inline constexpr std::uint8_t kDoubleTopLeft = 0xC9, kDoubleTopRight = 0xBB;
inline constexpr std::uint8_t kDoubleBottomLeft = 0xC8, kDoubleBottomRight = 0xBC;
inline constexpr std::uint8_t kTeeRight = 0xC3, kTeeLeft = 0xB4;
inline constexpr std::uint8_t kArrowRight = 0x10, kArrowLeft = 0x11, kArrowUp = 0x1E, kArrowDown = 0x1F;
inline constexpr std::uint8_t kShadeLight = 0xB0, kBlock = 0xDB;
}  // namespace glyph

struct Colours {
    std::uint8_t text = 7;
    std::uint8_t back = 0;
};

class Canvas {
public:
    static constexpr int kRows = platform::Display::kTextRows;
    static constexpr int kColumns = platform::Display::kTextColumns;

    Canvas() { clear(); }
    void clear();
    void put(int row, int column, std::uint8_t ch, Colours colours);
    // Darkens a cell as a window shadow does: the character stays, in dark grey on black.
    void shade(int row, int column);
    const platform::Cell& at(int row, int column) const { return cells_[row * kColumns + column]; }

    void setCursor(int row, int column) { cursorRow_ = row, cursorColumn_ = column, cursorVisible_ = true; }
    bool cursorVisible() const { return cursorVisible_; }
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }

    // Writes the cells that differ into `display` (so an unchanged screen costs no repaint).
    void copyTo(platform::Display& display) const;

private:
    static bool onScreen(int row, int column) { return row >= 0 && row < kRows && column >= 0 && column < kColumns; }
    std::array<platform::Cell, kRows * kColumns> cells_{};
    int cursorRow_ = 0, cursorColumn_ = 0;
    bool cursorVisible_ = false;
};

enum class BoxStyle { Single, Double };

class Painter {
public:
    // `origin` is the screen cell of local (0, 0); nothing outside `clip` (screen cells) is drawn.
    Painter(Canvas& canvas, int originRow, int originColumn, Rect clip)
        : canvas_(canvas), originRow_(originRow), originColumn_(originColumn), clip_(clip) {}

    void put(int row, int column, std::uint8_t ch, Colours colours);
    void text(int row, int column, const std::string& text, Colours colours);
    // A caption with its access letter in `accessColours`.
    void caption(int row, int column, const Caption& caption, Colours colours, Colours accessColours);
    void fill(const Rect& local, std::uint8_t ch, Colours colours);
    void box(const Rect& local, BoxStyle style, Colours colours);
    void setCursor(int row, int column);

private:
    Canvas& canvas_;
    int originRow_, originColumn_;
    Rect clip_;
};

// `text` cut or padded with blanks to exactly `width` characters, centred when asked.
std::string fitText(const std::string& text, int width, bool centred);

}  // namespace vk::forms
