// Cell rectangles. Every position in the toolkit is (row, column) in character cells and every
// size is (height, width), the order the dialog layout tables use.
#pragma once

#include <algorithm>

namespace vk::forms {

struct Rect {
    int row = 0;
    int column = 0;
    int height = 0;
    int width = 0;

    int bottom() const { return row + height; }   // one past the last row
    int right() const { return column + width; }  // one past the last column
    bool empty() const { return height <= 0 || width <= 0; }
    bool contains(int r, int c) const { return r >= row && r < bottom() && c >= column && c < right(); }
    Rect movedBy(int rows, int columns) const { return {row + rows, column + columns, height, width}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

inline Rect intersect(const Rect& a, const Rect& b) {
    const int top = std::max(a.row, b.row);
    const int left = std::max(a.column, b.column);
    const int bottom = std::min(a.bottom(), b.bottom());
    const int right = std::min(a.right(), b.right());
    return {top, left, std::max(0, bottom - top), std::max(0, right - left)};
}

}  // namespace vk::forms
