// The desktop backend: one SDL window, keyboard and mouse from SDL events, square-wave tones
// through SDL audio. Only the files of this folder include SDL.
#pragma once

#include <memory>

#include "platform/backend.h"

namespace vk::platform {

// Opens the window (VORTIKAL_SCALE sets the integer scale, default 2 when the desktop has room).
// Throws std::runtime_error with one clear line when no display is available.
std::unique_ptr<Backend> makeSdlBackend();

}  // namespace vk::platform
