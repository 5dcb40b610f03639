#include "support/fixture_database.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <stdexcept>

namespace vk::fixtures {
namespace {

std::string categoryFor(int peakWindMph) {
    if (peakWindMph >= 74) return "HR";
    if (peakWindMph >= 39) return "TS";
    return "TD";
}

int highestWind(const std::vector<Observation>& fixes) {
    int peak = 0;
    for (const Observation& o : fixes) peak = std::max(peak, o.wind);
    return peak;
}

int lowestPressureOf(const std::vector<Observation>& fixes) {
    int lowest = kNoPressure;
    for (const Observation& o : fixes) {
        if (o.pressure > 0) lowest = std::min(lowest, o.pressure);
    }
    return lowest;
}

template <std::size_t N>
void put(std::ofstream& out, const std::array<std::uint8_t, N>& bytes) {
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(N));
}

std::ofstream openForWriting(const std::filesystem::path& path, std::ios::openmode mode) {
    std::ofstream out(path, std::ios::binary | mode);
    if (!out) throw std::runtime_error("cannot write fixture file " + path.string());
    return out;
}

}  // namespace

Observation fix(const std::string& date, int time, int latitude, int longitude, int wind, int pressure, int speed,
                int direction) {
    return Observation{date, time, latitude, longitude, wind, pressure, speed, direction};
}

StormRecord indexRecordOf(const FixtureStorm& storm, int firstObservation) {
    StormRecord r;
    r.name = storm.name;
    r.name.resize(12, ' ');
    r.year = storm.year;
    r.peakWind = storm.peakWind.value_or(highestWind(storm.fixes));
    r.lowestPressure = storm.lowestPressure.value_or(lowestPressureOf(storm.fixes));
    r.category = storm.category.value_or(categoryFor(r.peakWind));
    r.startDate = storm.fixes.empty() ? "0000" : storm.fixes.front().date;
    r.endDate = storm.fixes.empty() ? "0000" : storm.fixes.back().date;
    r.firstObservation = firstObservation;
    r.lastObservation = firstObservation + static_cast<int>(storm.fixes.size()) - 1;
    return r;
}

std::vector<StormRecord> writeStormDatabase(const std::filesystem::path& directory,
                                            const std::vector<FixtureStorm>& storms) {
    std::filesystem::create_directories(directory);
    auto index = openForWriting(directory / "STRMINDX.DAT", std::ios::trunc);
    auto data = openForWriting(directory / "STRMDATA.DAT", std::ios::trunc);
    auto years = openForWriting(directory / "YEARINDX.DAT", std::ios::trunc);
    std::vector<StormRecord> written;
    int nextObservation = 1;
    for (const FixtureStorm& storm : storms) {
        if (!written.empty() && storm.year < written.back().year) {
            throw std::invalid_argument("fixture storms must be in ascending order of year");
        }
        if (written.empty() || storm.year != written.back().year) {
            put(years, encodeYear({storm.year, static_cast<int>(written.size()) + 1}));
        }
        StormRecord record = indexRecordOf(storm, nextObservation);
        put(index, encodeStorm(record));
        for (const Observation& o : storm.fixes) put(data, encodeObservation(o));
        nextObservation += static_cast<int>(storm.fixes.size());
        written.push_back(record);
    }
    // A database with storms has a sector index; tests that search write their own.
    for (const char* sectorFile : {"SECTORIX.DAT", "SECTORDA.DAT"})
        if (!std::filesystem::exists(directory / sectorFile)) openForWriting(directory / sectorFile, std::ios::app);
    return written;
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    openForWriting(path, std::ios::trunc) << bytes;
}

void appendBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    auto out = openForWriting(path, std::ios::app);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

ScratchDirectory::ScratchDirectory(const std::string& label) {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("vk-" + label + "-" + std::to_string(random()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace vk::fixtures
