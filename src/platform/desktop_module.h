// Finding and loading the desktop backend module. The program looks for it, in this order:
//   1. beside the running program;
//   2. in ../lib/vortikal from the program's folder (installed: bin/vortikal, lib/vortikal/);
//   3. in the build tree's module folder, where the build puts it.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/backend.h"

namespace vk::platform {

// The places above for the module's file, in search order.
std::vector<std::filesystem::path> desktopModuleCandidates();

// Loads the module from the first place that has it and opens its window. Throws
// std::runtime_error with one clear line when the module is missing or cannot open a window.
std::unique_ptr<Backend> loadDesktopBackend();

}  // namespace vk::platform
