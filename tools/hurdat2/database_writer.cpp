#include "database_writer.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

namespace vk::tools {
namespace {

namespace fs = std::filesystem;

// Writes one record file from the records and their encoder.
template <typename Record, typename Encoder>
void writeRecords(const fs::path& path, const std::vector<Record>& records, Encoder encode) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error(path.string() + ": cannot be created");
    std::vector<char> bytes;
    for (const Record& r : records) {
        const auto encoded = encode(r);
        bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error(path.string() + ": write failed");
}

fs::path targetDirectory(const fs::path& outputDir) {
    fs::path target = fs::absolute(outputDir).lexically_normal();
    if (target.filename().empty()) target = target.parent_path();
    return target;
}

fs::path freshSiblingDirectory(const fs::path& target) {
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = target.parent_path() /
                             ("." + target.filename().string() + ".import-" + std::to_string(random() % 1000000));
        if (fs::create_directory(candidate)) return candidate;
    }
    throw std::runtime_error(target.string() + ": cannot create a temporary directory next to it");
}

// Removes the temporary directory however the import ends.
class TemporaryDirectory {
public:
    explicit TemporaryDirectory(fs::path path) : path_(std::move(path)) {}
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    ~TemporaryDirectory() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

const char* const kDatabaseFiles[] = {"STRMINDX.DAT", "STRMDATA.DAT", "YEARINDX.DAT", "SECTORIX.DAT", "SECTORDA.DAT"};

}  // namespace

void writeDatabase(const ConvertedDatabase& db, const SectorTables& sectors, const fs::path& outputDir) {
    const fs::path target = targetDirectory(outputDir);
    fs::create_directories(target.parent_path());
    const TemporaryDirectory staging(freshSiblingDirectory(target));
    writeRecords(staging.path() / "STRMINDX.DAT", db.storms, encodeStorm);
    writeRecords(staging.path() / "STRMDATA.DAT", db.observations, encodeObservation);
    writeRecords(staging.path() / "YEARINDX.DAT", db.years, encodeYear);
    writeRecords(staging.path() / "SECTORIX.DAT", sectors.index, encodeSectorIndex);
    writeRecords(staging.path() / "SECTORDA.DAT", sectors.entries, encodeSectorEntry);
    fs::create_directories(target);
    for (const char* name : kDatabaseFiles) fs::rename(staging.path() / name, target / name);
}

}  // namespace vk::tools
