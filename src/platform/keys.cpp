#include "platform/keys.h"

#include <array>

namespace vk::platform {

namespace {

// Scan codes of the letter keys A..Z on a PC keyboard, which Alt+letter reports.
constexpr std::array<int, 26> kLetterScanCodes = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                  49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

char upperLetter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string functionKey(int n) {
    if (n >= 1 && n <= 10) return extendedKey(58 + n);
    if (n == 11 || n == 12) return extendedKey(133 + n - 11);
    return "";
}

std::string altKey(char letter) {
    const char upper = upperLetter(letter);
    if (upper < 'A' || upper > 'Z') return "";
    return extendedKey(kLetterScanCodes[upper - 'A']);
}

char altLetter(const std::string& key) {
    if (key.size() != 2 || key[0] != '\0') return 0;
    const int scanCode = static_cast<unsigned char>(key[1]);
    for (int i = 0; i < 26; ++i)
        if (kLetterScanCodes[i] == scanCode) return static_cast<char>('A' + i);
    return 0;
}

std::string upperKey(const std::string& key) {
    // An extended key's second byte is a scan code, not a letter.
    if (!key.empty() && key[0] == '\0') return key;
    std::string out = key;
    for (char& c : out) c = upperLetter(c);
    return out;
}

}  // namespace vk::platform
