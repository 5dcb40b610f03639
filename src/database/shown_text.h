// How messages show what came from a file: bytes escaped so that no control character reaches
// the terminal and cut to a readable length, and file names without a "./" in front.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace vk {

// Printable ASCII as it is, a backslash doubled, \t \r \n as such, any other byte as \xHH;
// past `limit` characters of the input the rest is shown as "...".
std::string shownBytes(std::string_view bytes, std::size_t limit = 60);

// "SECTORIX.DAT" for a file in the current directory, whether it was named with "./" or not.
std::string shownPath(const std::filesystem::path& path);

}  // namespace vk
