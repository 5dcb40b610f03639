#include "platform/sdl/sdl_backend.h"

#include <stdexcept>

namespace vk::platform {

std::unique_ptr<Backend> makeSdlBackend() {
    throw std::runtime_error("the sdl backend is not built yet; set VORTIKAL_BACKEND=headless");
}

}  // namespace vk::platform
