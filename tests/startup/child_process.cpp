#include "child_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vk::testing {
namespace {

std::filesystem::path captureFile() {
    return std::filesystem::temp_directory_path() / ("vk-child-" + std::to_string(::getpid()) + ".out");
}

int waitFor(pid_t child) {
    int status = 0;
    if (::waitpid(child, &status, 0) < 0) throw std::runtime_error("waitpid failed");
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + WTERMSIG(status);
}

std::string readAndRemove(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    in.close();
    std::filesystem::remove(path);
    return text.str();
}

// Forks; the child's standard output and error go to `capture`, then `childBody` runs there.
ChildResult fork(const std::function<void()>& childBody) {
    const std::filesystem::path capture = captureFile();
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        int fd = ::open(capture.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::close(fd);
        childBody();
        std::_Exit(126);
    }
    int status = waitFor(child);
    return {status, readAndRemove(capture)};
}

}  // namespace

ChildResult runInChild(const std::function<int()>& body) {
    return fork([&body] {
        int status = body();
        std::fflush(nullptr);
        std::_Exit(status);
    });
}

ChildResult runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                       const std::filesystem::path& directory, const std::vector<std::string>& environment) {
    return fork([&] {
        if (::chdir(directory.c_str()) != 0) std::_Exit(125);
        for (const std::string& entry : environment) ::putenv(const_cast<char*>(entry.c_str()));
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        std::perror("execv");
    });
}

}  // namespace vk::testing
