// Hands control to another program in place of this one.
#pragma once

#include <string>

namespace vk::platform {

// Closes every file descriptor above standard error and replaces this process by `program`,
// found through PATH (no shell). Returns only when that fails, with the reason.
std::string execProgram(const std::string& program);

}  // namespace vk::platform
