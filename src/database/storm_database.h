// The storm database: STRMINDX.DAT, STRMDATA.DAT and YEARINDX.DAT, opened once for the whole
// run and read one record at a time by record number (records numbered from 1). Each file is
// read into memory when it is opened, so a record costs no system call.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "database/records.h"

namespace vk {

// A record number outside a file, or a file that cannot be read.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One fixed-length record file, read whole when it is opened and served from memory one record
// at a time. An absent file is created empty when opened; an incomplete last record is ignored.
class RecordFile {
public:
    RecordFile() = default;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    void open(const std::filesystem::path& path, int recordSize);
    void close();
    bool isOpen() const { return open_; }
    int count() const { return count_; }
    // Reads record n (1 <= n <= count()) into out, which holds recordSize bytes.
    void read(int n, std::uint8_t* out) const;
    const std::filesystem::path& path() const { return path_; }

private:
    std::vector<std::uint8_t> bytes_;
    bool open_ = false;
    int recordSize_ = 0;
    int count_ = 0;
    std::filesystem::path path_;
};

class StormDatabase {
public:
    // Opens the three files in `directory`; empty (the program's case) is the current directory,
    // and messages then name the files without a folder.
    void openStormDatabase(const std::filesystem::path& directory = {});
    void close();

    int stormCount() const { return storms_.count(); }
    int yearCount() const { return years_.count(); }
    int observationCount() const { return observations_.count(); }
    StormRecord readStorm(int n) const;
    Observation readObservation(int k) const;
    YearRecord readYearRecord(int n) const;
    // First storm record of `year`, found by bisection of the year index.
    std::optional<int> findYear(int year) const;

private:
    RecordFile storms_;
    RecordFile observations_;
    RecordFile years_;
};

}  // namespace vk
