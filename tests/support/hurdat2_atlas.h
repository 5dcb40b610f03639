// An atlas read straight from a HURDAT2 text file, as the atlas reader fills it: every storm with
// every data line (time, status, wind). For tests that need the whole record of a basin.
#pragma once

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/atlas_builder.h"

namespace vk::testing {

// The comma-separated fields of a HURDAT2 line, blanks trimmed.
inline std::vector<std::string> hurdat2Fields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, ',');) {
        const auto first = field.find_first_not_of(' ');
        const auto last = field.find_last_not_of(" \r");
        out.push_back(first == std::string::npos ? "" : field.substr(first, last - first + 1));
    }
    return out;
}

inline bool isHurdat2Header(const std::vector<std::string>& f) {
    return f.size() >= 3 && f.size() <= 4 && f[0].size() == 8 && std::isalpha(static_cast<unsigned char>(f[0][0]));
}

// The atlas a reader fills from the text: storms with every data line.
inline Atlas atlasFromText(const std::string& path) {
    std::ifstream in(path);
    AtlasBuilder builder;
    std::string id, name;
    std::vector<FixSpec> fixes;
    const auto flush = [&] {
        if (!id.empty()) builder.storm(id, name, fixes);
        fixes.clear();
    };
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> f = hurdat2Fields(line);
        if (isHurdat2Header(f)) {
            flush();
            id = f[0];
            name = f[1];
            continue;
        }
        if (f.size() < 7) continue;
        const int wind = std::stoi(f[6]);
        fixes.push_back({f[0] + " " + f[1], f[3], wind < 0 ? std::nullopt : std::optional<int>(wind)});
    }
    flush();
    return builder.atlas;
}

}  // namespace vk::testing
