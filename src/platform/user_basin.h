// Where an installed VORTIKAL keeps its basins: the prepared, read-only data in
// <prefix>/share/vortikal/<basin> beside the program's bin/ folder, and each user's own basin folder
// ($XDG_DATA_HOME/vortikal/<basin>, by default ~/.local/share/vortikal/<basin>) that the program
// runs in: links to the installed data and the user's own copies of the settings.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vk::platform {

inline constexpr const char* kDefaultBasin = "atlantic";

// A basin folder that cannot be found or made; the message is one line naming the folder.
class BasinFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "atlantic" and "epac".
bool isBasinName(std::string_view name);

// <program folder>/../share/vortikal/<basin>, whether or not it exists.
std::filesystem::path installedBasinFolder(const std::string& basin);

// $XDG_DATA_HOME/vortikal/<basin>, or $HOME/.local/share/vortikal/<basin> when XDG_DATA_HOME is
// unset or not absolute; BasinFolderError when neither variable gives a folder.
std::filesystem::path userBasinFolder(const std::string& basin);

// Brings the user's basin folder up to date with the installed data and returns it: every data
// file a link to its installed copy (so an upgrade's new data shows at once; links to files the
// upgrade removed go), and the settings (LPT.DAT, GWPREF.DAT) copied only where the user has none.
// Each file appears whole or not at all, so a folder left half made is completed the next time.
// The installed folder is only read. BasinFolderError when it is missing or the user's folder
// cannot be written.
std::filesystem::path prepareUserBasinFolder(const std::string& basin, const std::filesystem::path& installed);

}  // namespace vk::platform
