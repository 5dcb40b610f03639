#include "database/config_files.h"

#include <cmath>
#include <sstream>

#include "database/sequential_input.h"

namespace vk {
namespace {

// Names of the ten items of a MAPS.DAT record, in file order, for messages.
constexpr const char* kMapItemNames[] = {"scale",           "unused",          "north edge latitude",
                                         "west edge longitude", "south edge latitude", "east edge longitude",
                                         "centre latitude", "centre longitude", "width in degrees",
                                         "picture stem"};

float readFloat(SequentialInput& in, const std::string& item) { return static_cast<float>(in.readNumber(item)); }

MapRecord readMapRecord(SequentialInput& in, int mapNumber) {
    auto item = [mapNumber](int k) {
        return std::to_string(k) + " of map " + std::to_string(mapNumber) + " (" + kMapItemNames[k - 1] + ")";
    };
    MapRecord map;
    map.scale = readFloat(in, item(1));
    map.unused = readFloat(in, item(2));
    map.northLatitude = readFloat(in, item(3));
    // Longitudes are degrees west; a file may write them with either sign.
    map.westLongitude = std::fabs(readFloat(in, item(4)));
    map.southLatitude = readFloat(in, item(5));
    map.eastLongitude = std::fabs(readFloat(in, item(6)));
    map.centreLatitude = readFloat(in, item(7));
    map.centreLongitude = std::fabs(readFloat(in, item(8)));
    map.widthDegrees = readFloat(in, item(9));
    map.imageStem = in.readText(item(10));
    return map;
}

}  // namespace

int readLaunchFile(const std::filesystem::path& path) {
    SequentialInput in = SequentialInput::fromFile(path);
    return in.readInteger16("1 (graphics print flag)");
}

int readBasinFile(const std::filesystem::path& path) {
    SequentialInput in = SequentialInput::fromFile(path);
    return in.readInteger16("1 (basin)");
}

Preferences readPreferences(const std::filesystem::path& path) {
    SequentialInput in = SequentialInput::fromFile(path);
    Preferences prefs;
    in.readText("1");
    prefs.fixLabelOption = in.readText("2 (fix-label option)");
    prefs.labelSize = readFloat(in, "3 (label size)");
    in.readText("4");
    in.readText("5");
    in.readText("6");
    prefs.windUnitsOption = readFloat(in, "7 (wind units option)");
    return prefs;
}

// Records are read until the end of the file; blank lines after the last record are tolerated.
MapTable readMapTable(const std::filesystem::path& path) {
    SequentialInput in = SequentialInput::fromFile(path);
    MapTable table;
    do {
        if (table.count() == kMaxMaps) {
            throw ConfigError(path.string() + ": holds more than " + std::to_string(kMaxMaps) + " maps");
        }
        table.maps.push_back(readMapRecord(in, table.count() + 1));
    } while (!in.atEnd());
    return table;
}

std::string readPrinterFile(const std::filesystem::path& path) {
    SequentialInput in = SequentialInput::fromFile(path);
    return in.atEnd() ? std::string() : in.readText("1 (printer device)");
}

std::vector<std::string> readMapMenu(const std::filesystem::path& path) {
    std::istringstream in(readConfigFile(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace vk
