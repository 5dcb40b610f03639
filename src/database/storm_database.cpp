#include "database/storm_database.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace vk {
namespace {

std::string describe(const std::filesystem::path& path) { return path.string(); }

// Record access creates an absent file empty, so a fresh directory behaves as a database
// without storms.
void createIfAbsent(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return;
    std::FILE* created = std::fopen(path.string().c_str(), "ab");
    if (created == nullptr) {
        throw DatabaseError("cannot create " + describe(path) + ": " + std::strerror(errno));
    }
    std::fclose(created);
}

// Whole records only: an incomplete tail left by a damaged file is never read.
int wholeRecords(const std::filesystem::path& path, int recordSize) {
    std::error_code ec;
    auto bytes = std::filesystem::file_size(path, ec);
    if (ec) throw DatabaseError("cannot read the size of " + describe(path) + ": " + ec.message());
    return static_cast<int>(bytes / static_cast<std::uintmax_t>(recordSize));
}

}  // namespace

RecordFile::RecordFile(RecordFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      recordSize_(other.recordSize_),
      count_(std::exchange(other.count_, 0)),
      path_(std::move(other.path_)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
    if (this != &other) {
        close();
        file_ = std::exchange(other.file_, nullptr);
        recordSize_ = other.recordSize_;
        count_ = std::exchange(other.count_, 0);
        path_ = std::move(other.path_);
    }
    return *this;
}

RecordFile::~RecordFile() { close(); }

void RecordFile::open(const std::filesystem::path& path, int recordSize) {
    close();
    createIfAbsent(path);
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    if (file == nullptr) throw DatabaseError("cannot open " + describe(path) + ": " + std::strerror(errno));
    file_ = file;
    path_ = path;
    recordSize_ = recordSize;
    count_ = wholeRecords(path, recordSize);
}

void RecordFile::close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    count_ = 0;
}

void RecordFile::read(int n, std::uint8_t* out) const {
    if (file_ == nullptr) throw DatabaseError("record " + std::to_string(n) + " read before the file was opened");
    if (n < 1 || n > count_) {
        throw DatabaseError(describe(path_) + ": record " + std::to_string(n) + " is outside the file, which holds " +
                            std::to_string(count_) + " records");
    }
    long offset = static_cast<long>(n - 1) * recordSize_;
    if (std::fseek(file_, offset, SEEK_SET) != 0 ||
        std::fread(out, 1, static_cast<std::size_t>(recordSize_), file_) != static_cast<std::size_t>(recordSize_)) {
        throw DatabaseError(describe(path_) + ": cannot read record " + std::to_string(n));
    }
}

void StormDatabase::openStormDatabase(const std::filesystem::path& directory) {
    storms_.open(directory / "STRMINDX.DAT", kStormRecordSize);
    observations_.open(directory / "STRMDATA.DAT", kObservationRecordSize);
    years_.open(directory / "YEARINDX.DAT", kYearRecordSize);
}

void StormDatabase::close() {
    storms_.close();
    observations_.close();
    years_.close();
}

StormRecord StormDatabase::readStorm(int n) const {
    StormBytes bytes{};
    storms_.read(n, bytes.data());
    return decodeStorm(bytes.data());
}

Observation StormDatabase::readObservation(int k) const {
    ObservationBytes bytes{};
    observations_.read(k, bytes.data());
    return decodeObservation(bytes.data());
}

YearRecord StormDatabase::readYearRecord(int n) const {
    YearBytes bytes{};
    years_.read(n, bytes.data());
    return decodeYear(bytes.data());
}

// Bisection with exclusive bounds 0 and count + 1; it stops when they meet, so an empty index
// reads nothing and a year between two stored years is not found.
std::optional<int> StormDatabase::findYear(int year) const {
    int low = 0;
    int high = yearCount() + 1;
    while (high - low > 1) {
        int middle = (low + high) / 2;
        YearRecord record = readYearRecord(middle);
        if (record.year == year) return record.firstStorm;
        if (year < record.year) {
            high = middle;
        } else {
            low = middle;
        }
    }
    return std::nullopt;
}

}  // namespace vk
