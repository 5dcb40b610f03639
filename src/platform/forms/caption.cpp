#include "platform/forms/caption.h"

#include <cctype>

namespace vk::forms {

Caption::Caption(const std::string& source) : source_(source) {
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c != '&' || i + 1 == source.size()) {
            text_ += c;
            continue;
        }
        const char next = source[++i];
        if (next != '&' && accessIndex_ < 0) {
            accessIndex_ = static_cast<int>(text_.size());
            accessKey_ = static_cast<char>(std::toupper(static_cast<unsigned char>(next)));
        }
        text_ += next;
    }
}

}  // namespace vk::forms
