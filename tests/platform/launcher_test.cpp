#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/launcher.h"
#include "test_folder.h"

namespace vk::platform {
namespace {

// execProgram replaces the process, so each case runs it in a child and reads the exit status.
int exitStatusOfChild(void (*body)()) {
    const pid_t pid = fork();
    if (pid == 0) {
        body();
        _exit(99);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Launcher, AProgramThatIsNotFoundGivesTheSystemReason) {
    const int status = exitStatusOfChild([] {
        const std::string reason = execProgram("vk-no-such-program");
        _exit(reason == std::strerror(ENOENT) ? 0 : 1);
    });
    EXPECT_EQ(status, 0);
}

TEST(Launcher, TheProgramIsFoundOnPathAndInheritsNoDescriptorsAboveStandardError) {
    const TestFolder folder{"launcher"};
    const auto script = folder / "vk-fd-check";
    // Exits 0 when descriptor $VK_FD is closed in the new program, 1 when it was inherited.
    std::ofstream(script) << "#!/bin/sh\nif [ -e /proc/self/fd/$VK_FD ]; then exit 1; fi\nexit 0\n";
    chmod(script.c_str(), 0755);
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (folder.string() + ":" + savedPath).c_str(), 1);
    const int status = exitStatusOfChild([] {
        const int fd = open("/dev/null", O_RDONLY);  // no close-on-exec: only execProgram can close it
        setenv("VK_FD", std::to_string(fd).c_str(), 1);
        execProgram("vk-fd-check");
        _exit(2);
    });
    setenv("PATH", savedPath.c_str(), 1);
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace vk::platform
