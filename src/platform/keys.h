// Key values returned by Input::readKey. A printable key is its one character; Enter, Esc, Tab
// and Backspace are their control characters; every other key is two characters, a NUL followed
// by the PC keyboard scan code, so that upper-casing a key never changes a special key.
#pragma once

#include <string>

namespace vk::platform {

inline std::string extendedKey(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

inline const std::string kKeyEnter = "\r";
inline const std::string kKeyEsc = "\x1b";
inline const std::string kKeyTab = "\t";
inline const std::string kKeyBackspace = "\b";
inline const std::string kKeyShiftTab = extendedKey(15);
inline const std::string kKeyUp = extendedKey(72);
inline const std::string kKeyDown = extendedKey(80);
inline const std::string kKeyLeft = extendedKey(75);
inline const std::string kKeyRight = extendedKey(77);
inline const std::string kKeyHome = extendedKey(71);
inline const std::string kKeyEnd = extendedKey(79);
inline const std::string kKeyPageUp = extendedKey(73);
inline const std::string kKeyPageDown = extendedKey(81);
inline const std::string kKeyInsert = extendedKey(82);
inline const std::string kKeyDelete = extendedKey(83);

// F1..F10 are scan codes 59..68, F11 and F12 are 133 and 134.
std::string functionKey(int n);
// Alt+letter (A-Z, either case) as its scan code; "" for a character that is no letter.
std::string altKey(char letter);
// The upper-case letter of an Alt+letter key, or 0 when `key` is no Alt+letter key.
char altLetter(const std::string& key);
// The key value of a key name ("Enter", "Esc", "Shift+Tab", "PgDn", "F1", "Alt+S", "Space", or
// one character, UTF-8 accepted), names compared without case; "" when the name is unknown.
std::string keyFromName(const std::string& name);
// The name of a key value, the reverse of keyFromName ("Enter", "F1", "Alt+S", "a");
// an unnamed control or extended key reads "code N" / "scan N".
std::string keyName(const std::string& key);
// Upper-cases the letters a-z of a key text and leaves everything else as it is.
std::string upperKey(const std::string& key);

}  // namespace vk::platform
