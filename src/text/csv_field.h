// One field of comma-separated values as RFC 4180 writes it, for every writer of CSV text.
#pragma once

#include <string>
#include <string_view>

namespace vk {

// The text itself, or, when it holds a comma, a quote or a line break, the text in quotes with
// each of its quotes doubled.
std::string csvField(std::string_view text);

}  // namespace vk
