#include "database/sector_index.h"

#include "database/storm_database.h"

namespace vk {

std::optional<SectorSpan> findSector(const std::filesystem::path& directory, int sector) {
    RecordFile index;
    index.open(directory / "SECTORIX.DAT", kSectorIndexRecordSize);
    const auto wanted = static_cast<float>(sector);
    SectorIndexBytes bytes{};
    int low = 0;
    int high = index.count() + 1;
    // Same bisection as the year lookup: low and high are exclusive bounds, and the loop ends
    // when they meet or touch, so an empty index is never read.
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        index.read(middle, bytes.data());
        const SectorIndexRecord record = decodeSectorIndex(bytes.data());
        if (record.sector == wanted)
            return SectorSpan{static_cast<int>(record.firstEntry), static_cast<int>(record.lastEntry)};
        if (wanted < record.sector)
            high = middle;
        else
            low = middle;
    }
    return std::nullopt;
}

std::vector<SectorEntry> readSectorEntries(const std::filesystem::path& directory, SectorSpan span) {
    RecordFile entries;
    entries.open(directory / "SECTORDA.DAT", kSectorEntrySize);
    std::vector<SectorEntry> result;
    SectorEntryBytes bytes{};
    for (int k = span.firstEntry; k <= span.lastEntry; ++k) {
        entries.read(k, bytes.data());
        result.push_back(decodeSectorEntry(bytes.data()));
    }
    return result;
}

}  // namespace vk
