// make_icon: writes the program's icon as PNG files, one per size, for the menu entry.
//   make_icon OUTPUT_DIR SIZE [SIZE ...]    writes OUTPUT_DIR/vortikal-SIZE.png
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/app_icon.h"
#include "platform/png_writer.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: make_icon OUTPUT_DIR SIZE [SIZE ...]\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    try {
        std::filesystem::create_directories(folder);
        for (int i = 2; i < argc; ++i) {
            const int size = std::stoi(argv[i]);
            const auto png = vk::platform::encodeRgbaPng(size, size, vk::platform::appIconRgba(size));
            vk::platform::writeFileBytes((folder / ("vortikal-" + std::to_string(size) + ".png")).string(), png);
        }
    } catch (const std::exception& e) {
        std::cerr << "make_icon: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
