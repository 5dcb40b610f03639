// Loading the desktop backend module, from the places platform/program_module.h looks in.
#pragma once

#include <memory>

#include "platform/backend.h"

namespace vk::platform {

// Loads the module from the first place that has it and opens its window. Throws
// std::runtime_error with one clear line when the module is missing or cannot open a window.
std::unique_ptr<Backend> loadDesktopBackend();

}  // namespace vk::platform
