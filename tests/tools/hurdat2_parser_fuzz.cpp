// libFuzzer target: any text goes through the whole in-memory import (parse, convert, sector
// tables). A damaged input may be refused with a Hurdat2Error; whatever is accepted must hold
// values that fit their database fields, and every sector entry must point at its own storm's
// fixes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "hurdat2_parser.h"
#include "sector_builder.h"
#include "storm_conversion.h"

namespace {

constexpr int kMostMph = 346;  // 300 kt

bool fits(const vk::Observation& o) {
    return o.latitude >= -900 && o.latitude <= 900 && o.longitude >= -1800 && o.longitude <= 3600 && o.wind >= 0 &&
           o.wind <= kMostMph && o.pressure >= 0 && o.pressure <= 1100;
}

bool fits(const vk::StormRecord& s, std::size_t observations) {
    return s.peakWind >= 0 && s.peakWind <= kMostMph &&
           (s.lowestPressure == vk::kNoPressure || (s.lowestPressure >= 800 && s.lowestPressure <= 1100)) &&
           s.firstObservation >= 1 && s.firstObservation <= s.lastObservation &&
           static_cast<std::size_t>(s.lastObservation) <= observations;
}

void check(const vk::tools::ConvertedDatabase& db, const vk::tools::SectorTables& sectors) {
    for (const vk::Observation& o : db.observations)
        if (!fits(o)) __builtin_trap();
    for (const vk::StormRecord& s : db.storms)
        if (!fits(s, db.observations.size())) __builtin_trap();
    for (const vk::SectorEntry& e : sectors.entries) {
        if (e.stormRecord < 1 || static_cast<std::size_t>(e.stormRecord) > db.storms.size()) __builtin_trap();
        const vk::StormRecord& storm = db.storms[static_cast<std::size_t>(e.stormRecord) - 1];
        if (e.observationRecord < storm.firstObservation || e.observationRecord > storm.lastObservation) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const vk::tools::ConvertedDatabase db = vk::tools::convertStorms(vk::tools::parseHurdat2(text, "fuzz"), "fuzz");
        check(db, vk::tools::buildSectorTables(db, "fuzz"));
    } catch (const vk::tools::Hurdat2Error&) {
        // A refused input is a correct answer.
    }
    return 0;
}
