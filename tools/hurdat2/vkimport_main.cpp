// vkimport INPUT OUTPUT_DIR: builds a basin's storm database and storm atlas from a HURDAT2 file.
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>

#include "hurdat2_import.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vkimport HURDAT2_FILE OUTPUT_DIR\n");
        return 2;
    }
    // Past a file size limit write() then fails with EFBIG, which is reported and cleaned up,
    // instead of the signal killing the import without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        const std::string summary = vk::tools::importHurdat2File(argv[1], argv[2]);
        std::printf("%s\n", summary.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vkimport: %s\n", e.what());
        return 1;
    }
    return 0;
}
