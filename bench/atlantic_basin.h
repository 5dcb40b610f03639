// The Atlantic HURDAT2 file imported into a scratch basin directory (with the whole-basin map
// picture), which is the current directory while the object lives and is removed afterwards.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "database/storm_database.h"
#include "hurdat2_import.h"

namespace vk::bench {

class AtlanticBasin {
public:
    explicit AtlanticBasin(const std::string& name) : directory_(std::filesystem::temp_directory_path() / name) {
        namespace fs = std::filesystem;
        fs::remove_all(directory_);
        fs::create_directories(directory_);
        tools::importHurdat2File(fs::path(VK_HURDAT2_DIR) / "hurdat2-atlantic.txt", directory_);
        fs::copy_file(fs::path(VK_SOURCE_DIR) / "data/atlantic/MAPS.DAT", directory_ / "MAPS.DAT");
#ifdef VK_MAP_PICTURES_DIR
        const fs::path picture = fs::path(VK_MAP_PICTURES_DIR) / "ATLFULL.GIF";
        if (!fs::exists(picture)) throw std::runtime_error("build the map pictures first: " + picture.string());
        fs::copy_file(picture, directory_ / "ATLFULL.GIF");
#endif
        fs::current_path(directory_);
    }
    ~AtlanticBasin() {
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        std::filesystem::remove_all(directory_);
    }
    AtlanticBasin(const AtlanticBasin&) = delete;
    AtlanticBasin& operator=(const AtlanticBasin&) = delete;

    const std::filesystem::path& directory() const { return directory_; }

private:
    std::filesystem::path directory_;
};

}  // namespace vk::bench
