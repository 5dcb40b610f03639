#include "platform/launcher.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace vk::platform {

namespace {

// The new program must not inherit our database and font descriptors.
void closeDescriptorsAboveStandardError() {
    if (close_range(3, ~0U, 0) == 0) return;
    const long limit = sysconf(_SC_OPEN_MAX);
    for (long fd = 3; fd < (limit > 0 ? limit : 1024); ++fd) close(static_cast<int>(fd));
}

}  // namespace

std::string execProgram(const std::string& program) {
    closeDescriptorsAboveStandardError();
    std::vector<char*> args = {const_cast<char*>(program.c_str()), nullptr};
    execvp(args[0], args.data());
    return std::strerror(errno);
}

}  // namespace vk::platform
