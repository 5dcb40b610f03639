#include "database/preferences_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "database/config_files.h"
#include "database/sequential_input.h"

namespace vk {
namespace {

constexpr std::size_t kItems = 7;
constexpr std::size_t kFixLabelItem = 1, kLabelSizeItem = 2, kWindUnitsItem = 6;  // from 0

// The items as text, in file order; the numbers as they were written.
std::array<std::string, kItems> readItems(const std::filesystem::path& path) {
    SequentialInput in = SequentialInput::fromFile(path);
    std::array<std::string, kItems> items;
    for (std::size_t i = 0; i < kItems; ++i) items[i] = in.readText(std::to_string(i + 1));
    return items;
}

std::string fileText(const std::array<std::string, kItems>& items) {
    std::string text;
    for (std::size_t i = 0; i < kItems; ++i) {
        if (i > 0) text += ',';
        const bool number = i == kLabelSizeItem || i == kWindUnitsItem;
        text += number ? items[i] : "\"" + items[i] + "\"";
    }
    return text + "\r\n";
}

[[noreturn]] void failWriting(const std::filesystem::path& path, int error) {
    throw ConfigError(path.string() + ": cannot write: " + std::strerror(error));
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

void writePreferences(const std::filesystem::path& path, const PreferenceChoices& choices) {
    std::array<std::string, kItems> items = readItems(path);
    items[kFixLabelItem] = choices.fixLabels ? "ON" : "OFF";
    items[kWindUnitsItem] = choices.knots ? "1" : "2";

    // mkstemp opens a new file exclusively, so nothing planted under the temporary name is used.
    std::string temporary = path.string() + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) failWriting(path, errno);
    ::fchmod(fd, 0644);  // mkstemp's 0600 would hide the file from the launcher's other users
    const bool written = writeAll(fd, fileText(items)) && ::fsync(fd) == 0;
    const int writeError = errno;
    if (::close(fd) != 0 || !written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = written ? errno : writeError;
        ::unlink(temporary.c_str());
        failWriting(path, error);
    }
}

}  // namespace vk
