// The program's icon: a storm over the sea, drawn with the display's own primitives. The menu
// entry's PNG files and the desktop window's icon are both made from these pixels.
#pragma once

#include <cstdint>
#include <vector>

namespace vk::platform {

// The icon at `size` x `size` pixels (16 to 256), four bytes a pixel, red, green, blue, alpha,
// row by row; the corners outside the round sea are transparent.
std::vector<std::uint8_t> appIconRgba(int size);

}  // namespace vk::platform
