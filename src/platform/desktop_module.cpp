#include "platform/desktop_module.h"

#include <stdexcept>
#include <string>

#include "platform/font.h"
#include "platform/program_module.h"
#include "platform/sdl/sdl_backend.h"

namespace vk::platform {

std::unique_ptr<Backend> loadDesktopBackend() {
    void* entry = nullptr;
    try {
        entry = openModuleEntry("the desktop backend", VK_DESKTOP_MODULE_NAME, kSdlBackendEntry);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(std::string("cannot open the VORTIKAL window: ") + error.what() +
                                 "; use VORTIKAL_BACKEND=headless");
    }
    const auto create = reinterpret_cast<SdlBackendEntry>(entry);
    return std::unique_ptr<Backend>(create(systemFont()));
}

}  // namespace vk::platform
