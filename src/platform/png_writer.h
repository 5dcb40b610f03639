// Indexed 16-colour PNG images of the graphics screen, for screenshots and screen prints.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display.h"

namespace vk::platform {

// Encodes `display`'s 640 x 480 pixels as an 8-bit indexed PNG whose colour table is `palette`
// (6-bit entries converted to 8 bits). Throws std::runtime_error when libpng fails.
std::vector<std::uint8_t> encodeScreenPng(const Display& display, const Palette& palette);

// Writes bytes to `path`; throws std::runtime_error naming the file and the system's reason.
void writeFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace vk::platform
