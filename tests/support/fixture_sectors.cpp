#include "support/fixture_sectors.h"

#include <fstream>
#include <stdexcept>

namespace vk::fixtures {
namespace {

std::ofstream openForWriting(const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write fixture file " + path.string());
    return out;
}

template <std::size_t N>
void put(std::ofstream& out, const std::array<std::uint8_t, N>& bytes) {
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(N));
}

}  // namespace

void writeSectorIndex(const std::filesystem::path& directory, const std::vector<FixtureSector>& sectors) {
    std::filesystem::create_directories(directory);
    auto index = openForWriting(directory / "SECTORIX.DAT");
    auto data = openForWriting(directory / "SECTORDA.DAT");
    int nextEntry = 1;
    int previousSector = -1;
    for (const FixtureSector& sector : sectors) {
        if (sector.sector <= previousSector) throw std::invalid_argument("fixture sectors must be in ascending order");
        previousSector = sector.sector;
        const int lastEntry = nextEntry + static_cast<int>(sector.entries.size()) - 1;
        put(index, encodeSectorIndex({static_cast<float>(sector.sector), static_cast<float>(nextEntry),
                                      static_cast<float>(lastEntry)}));
        for (const SectorEntry& entry : sector.entries) put(data, encodeSectorEntry(entry));
        nextEntry = lastEntry + 1;
    }
}

}  // namespace vk::fixtures
