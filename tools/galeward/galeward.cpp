// galeward: a stand-in for the parent product. It writes the launch file runvk.dat into the
// current directory and starts vortikal, then waits for it. When vortikal hands control back it
// starts "galeward" in its own place with VORTIKAL_HANDED_BACK set; that instance only says
// goodbye, so the two programs never start each other in a loop.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "startup/hand_back.h"
#include "startup/session_lock.h"

namespace {

constexpr const char* kUsage =
    "usage: galeward [--graphics-print N]\n"
    "Writes runvk.dat (graphics print flag N, default 1; 0 = chart screens cannot be printed)\n"
    "into the current directory and starts vortikal.\n";

std::optional<int> parseFlag(const std::string& text) {
    try {
        std::size_t used = 0;
        int value = std::stoi(text, &used);
        if (used == text.size() && value >= -32768 && value <= 32767) return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Returns the graphics print flag, or nothing after printing why the arguments are wrong.
std::optional<int> graphicsPrintFlag(const std::vector<std::string>& args) {
    const std::string option = "--graphics-print";
    int flag = 1;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string value;
        if (args[i] == option && i + 1 < args.size()) {
            value = args[++i];
        } else if (args[i].rfind(option + "=", 0) == 0) {
            value = args[i].substr(option.size() + 1);
        } else {
            std::cerr << "galeward: unknown argument \"" << args[i] << "\"\n" << kUsage;
            return std::nullopt;
        }
        std::optional<int> parsed = parseFlag(value);
        if (!parsed) {
            std::cerr << "galeward: the graphics print flag must be a whole number, not \"" << value << "\"\n";
            return std::nullopt;
        }
        flag = *parsed;
    }
    return flag;
}

bool writeLaunchFile(int flag) {
    std::ofstream out("runvk.dat", std::ios::binary | std::ios::trunc);
    out << flag << "\r\n";
    out.close();
    if (!out) std::cerr << "galeward: cannot write runvk.dat in the current directory\n";
    return static_cast<bool>(out);
}

// vortikal installed beside this launcher wins; otherwise it is looked up through PATH.
std::string vortikalBesideLauncher() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "";
    std::filesystem::path beside = self.parent_path() / "vortikal";
    return ::access(beside.c_str(), X_OK) == 0 ? beside.string() : "";
}

[[noreturn]] void execVortikal() {
    std::string beside = vortikalBesideLauncher();
    char name[] = "vortikal";
    char* argv[] = {name, nullptr};
    if (beside.empty()) {
        ::execvp(name, argv);
    } else {
        ::execv(beside.c_str(), argv);
    }
    std::cerr << "galeward: cannot start vortikal: " << std::strerror(errno) << '\n';
    std::_Exit(127);
}

int exitStatusOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 1;
}

int runVortikal() {
    ::unsetenv(vk::kHandBackVariable);
    pid_t child = ::fork();
    if (child < 0) {
        std::cerr << "galeward: cannot start vortikal: " << std::strerror(errno) << '\n';
        return 1;
    }
    if (child == 0) execVortikal();
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return 1;
    }
    int code = exitStatusOf(status);
    // vortikal never ran, so the launch file it would have consumed must not be left behind.
    std::error_code ignored;
    if (code == 127) std::filesystem::remove("runvk.dat", ignored);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv(vk::kHandBackVariable) != nullptr) {
        std::cout << "GALEWARD: back from the History Function. Goodbye." << std::endl;
        return 0;
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    std::optional<int> flag = graphicsPrintFlag(args);
    if (!flag) return 2;
    if (!vk::lockSessionDirectory()) {
        std::cerr << "galeward: " << vk::kSessionRunningMessage << '\n';
        return 1;
    }
    if (!writeLaunchFile(*flag)) return 1;
    return runVortikal();
}
