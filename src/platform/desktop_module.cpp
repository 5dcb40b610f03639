#include "platform/desktop_module.h"

#include <dlfcn.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/font.h"
#include "platform/sdl/sdl_backend.h"

namespace vk::platform {

namespace {

std::filesystem::path programFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path{} : program.parent_path();
}

[[noreturn]] void cannotLoad(const std::string& what) {
    throw std::runtime_error("cannot open the VORTIKAL window: " + what + "; use VORTIKAL_BACKEND=headless");
}

}  // namespace

std::vector<std::filesystem::path> desktopModuleCandidates() {
    const std::filesystem::path folder = programFolder();
    return {folder / VK_DESKTOP_MODULE_NAME, folder / ".." / "lib" / "vortikal" / VK_DESKTOP_MODULE_NAME,
            std::filesystem::path(VK_BUILD_MODULE_DIR) / VK_DESKTOP_MODULE_NAME};
}

std::unique_ptr<Backend> loadDesktopBackend() {
    const std::vector<std::filesystem::path> candidates = desktopModuleCandidates();
    const auto found = std::find_if(candidates.begin(), candidates.end(),
                                    [](const std::filesystem::path& p) { return std::filesystem::exists(p); });
    if (found == candidates.end())
        cannotLoad(std::string("the desktop backend ") + VK_DESKTOP_MODULE_NAME + " is neither beside the program nor in " +
                   candidates[1].parent_path().lexically_normal().string());
    // The module stays loaded for the rest of the run: the backend's code lives in it.
    void* module = dlopen(found->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) cannotLoad(std::string("the desktop backend could not be loaded: ") + dlerror());
    const auto create = reinterpret_cast<SdlBackendEntry>(dlsym(module, kSdlBackendEntry));
    if (!create) cannotLoad(found->string() + " has no " + kSdlBackendEntry);
    return std::unique_ptr<Backend>(create(systemFont()));
}

}  // namespace vk::platform
