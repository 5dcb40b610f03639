#include "database/records.h"

#include <bit>
#include <cstring>

namespace vk {
namespace {

int readSigned16(const std::uint8_t* p) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

int readUnsigned16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }

float readFloat32(const std::uint8_t* p) {
    std::uint32_t bits = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    return std::bit_cast<float>(bits);
}

std::string readText(const std::uint8_t* p, std::size_t width) {
    return std::string(reinterpret_cast<const char*>(p), width);
}

void write16(std::uint8_t* p, int value) {
    auto bits = static_cast<std::uint16_t>(value);
    p[0] = static_cast<std::uint8_t>(bits & 0xFF);
    p[1] = static_cast<std::uint8_t>(bits >> 8);
}

void writeFloat32(std::uint8_t* p, float value) {
    auto bits = std::bit_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

// Left-aligned text padded with blanks (or cut) to its field width.
void writeText(std::uint8_t* p, const std::string& text, std::size_t width) {
    std::memset(p, ' ', width);
    std::memcpy(p, text.data(), std::min(width, text.size()));
}

}  // namespace

StormRecord decodeStorm(const std::uint8_t* b) {
    StormRecord r;
    r.name = readText(b, 12);
    r.category = readText(b + 12, 2);
    r.startDate = readText(b + 14, 4);
    r.endDate = readText(b + 18, 4);
    r.peakWind = readSigned16(b + 22);
    r.lowestPressure = readSigned16(b + 25);
    r.year = readSigned16(b + 27);
    r.firstObservation = readUnsigned16(b + 29);
    r.lastObservation = readUnsigned16(b + 31);
    return r;
}

Observation decodeObservation(const std::uint8_t* b) {
    Observation o;
    o.date = readText(b, 4);
    o.time = readSigned16(b + 4);
    o.latitude = readSigned16(b + 6);
    o.longitude = readSigned16(b + 8);
    o.wind = readSigned16(b + 10);
    o.pressure = readSigned16(b + 12);
    o.speed = readSigned16(b + 14);
    o.direction = readSigned16(b + 16);
    return o;
}

YearRecord decodeYear(const std::uint8_t* b) { return {readSigned16(b), readUnsigned16(b + 2)}; }

SectorIndexRecord decodeSectorIndex(const std::uint8_t* b) {
    return {readFloat32(b), readFloat32(b + 4), readFloat32(b + 8)};
}

SectorEntry decodeSectorEntry(const std::uint8_t* b) { return {readUnsigned16(b), readUnsigned16(b + 2)}; }

StormBytes encodeStorm(const StormRecord& r) {
    StormBytes b{};
    writeText(b.data(), r.name, 12);
    writeText(b.data() + 12, r.category, 2);
    writeText(b.data() + 14, r.startDate, 4);
    writeText(b.data() + 18, r.endDate, 4);
    write16(b.data() + 22, r.peakWind);
    b[24] = 0;
    write16(b.data() + 25, r.lowestPressure);
    write16(b.data() + 27, r.year);
    write16(b.data() + 29, r.firstObservation);
    write16(b.data() + 31, r.lastObservation);
    return b;
}

ObservationBytes encodeObservation(const Observation& o) {
    ObservationBytes b{};
    writeText(b.data(), o.date, 4);
    write16(b.data() + 4, o.time);
    write16(b.data() + 6, o.latitude);
    write16(b.data() + 8, o.longitude);
    write16(b.data() + 10, o.wind);
    write16(b.data() + 12, o.pressure);
    write16(b.data() + 14, o.speed);
    write16(b.data() + 16, o.direction);
    return b;
}

YearBytes encodeYear(const YearRecord& r) {
    YearBytes b{};
    write16(b.data(), r.year);
    write16(b.data() + 2, r.firstStorm);
    return b;
}

SectorIndexBytes encodeSectorIndex(const SectorIndexRecord& r) {
    SectorIndexBytes b{};
    writeFloat32(b.data(), r.sector);
    writeFloat32(b.data() + 4, r.firstEntry);
    writeFloat32(b.data() + 8, r.lastEntry);
    return b;
}

SectorEntryBytes encodeSectorEntry(const SectorEntry& r) {
    SectorEntryBytes b{};
    write16(b.data(), r.stormRecord);
    write16(b.data() + 2, r.observationRecord);
    return b;
}

std::string twoDigitYear(int year) {
    std::string text = std::to_string(year);
    return text.size() >= 2 ? text.substr(text.size() - 2) : text;
}

}  // namespace vk
