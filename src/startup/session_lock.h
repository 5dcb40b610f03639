// One session at a time in a basin directory: VORTIKAL and its launcher both take an exclusive
// lock on the current directory before they touch the launch file. The launcher's lock passes
// to the VORTIKAL it starts (the descriptor is inherited, its number in the environment), so
// the two count as one session. Kept free of other dependencies so the launcher can share it.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace vk {

inline constexpr const char* kSessionLockVariable = "VORTIKAL_SESSION_LOCK";
inline constexpr const char* kSessionRunningMessage = "another session is running in this directory";

namespace session_lock_detail {

inline bool sameFile(int fd, const struct stat& directory) {
    struct stat held {};
    return ::fstat(fd, &held) == 0 && held.st_dev == directory.st_dev && held.st_ino == directory.st_ino;
}

// The descriptor a launcher handed down, when it is a lock on this very directory.
inline bool inheritedLockHeld(const struct stat& directory) {
    const char* text = std::getenv(kSessionLockVariable);
    if (text == nullptr || *text == '\0') return false;
    char* end = nullptr;
    const long fd = std::strtol(text, &end, 10);
    return *end == '\0' && fd >= 0 && fd < 65536 && sameFile(static_cast<int>(fd), directory);
}

}  // namespace session_lock_detail

// Locks the current directory for this process and the programs it starts. False when another
// session holds it. A directory that cannot be opened for the lock is left to fail later, as it
// would have without one.
inline bool lockSessionDirectory() {
    struct stat directory {};
    if (::stat(".", &directory) != 0) return true;
    if (session_lock_detail::inheritedLockHeld(directory)) return true;
    const int fd = ::open(".", O_RDONLY | O_DIRECTORY);
    if (fd < 0) return true;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return !busy;
    }
    ::setenv(kSessionLockVariable, std::to_string(fd).c_str(), 1);
    return true;
}

}  // namespace vk
