#include "database/shown_text.h"

#include <cstdio>

namespace vk {

std::string shownBytes(std::string_view bytes, std::size_t limit) {
    std::string shown;
    const std::string_view kept = bytes.substr(0, limit);
    for (const char c : kept) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            shown += "\\\\";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\n') {
            shown += "\\n";
        } else if (byte >= 0x20 && byte < 0x7F) {
            shown += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
    }
    if (kept.size() < bytes.size()) shown += "...";
    return shown;
}

std::string shownPath(const std::filesystem::path& path) {
    const std::filesystem::path normal = path.lexically_normal();
    return normal.empty() ? path.string() : normal.string();
}

}  // namespace vk
