// Fixed-width picture strings for the formatted listing lines. A picture holds one field and
// any literal characters around it:
//   "\  \"   a text field of k + 2 characters (k blanks between the backslashes): the first
//            k + 2 characters of the text, left-justified and padded with blanks;
//   "##.#"   a numeric field: the value rounded to the digits after the ".", right-justified;
//            a value too wide for the field is printed whole, preceded by "%".
// Every other character is printed unchanged.
#pragma once

#include <string>
#include <string_view>

namespace vk {

// Both throw std::invalid_argument when the picture holds no field of the right kind.
std::string formatUsing(std::string_view picture, std::string_view text);
std::string formatUsing(std::string_view picture, double value);

// Appends a whole number as formatUsing prints it in a field of `width` "#" characters, without
// going through floating point: for text written at every fix of an animation.
void appendWholeNumber(std::string& out, int value, std::size_t width);

}  // namespace vk
