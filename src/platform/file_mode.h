// The permissions of the files the program writes for its user.
#pragma once

#include <sys/stat.h>

namespace vk::platform {

// The mode open(2) would give a new file under the process's file mask. Files made through
// mkstemp start as 0600, which would hide a picture from the user's other programs.
inline mode_t ordinaryFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace vk::platform
