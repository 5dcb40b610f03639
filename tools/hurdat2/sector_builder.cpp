#include "sector_builder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "database/sector_index.h"
#include "hurdat2_parser.h"

namespace vk::tools {
namespace {

// Positions are handled in tenths of a degree, where sector edges lie exactly at 10k + 5.
struct Point {
    double lat = 0;
    double lon = 0;
};

Point pointOf(const Observation& o) { return {double(o.latitude), double(o.longitude)}; }

int wholeDegreeOf(double tenths) { return static_cast<int>(std::floor(tenths / 10.0 + 0.5)); }

// Closest approach of the storm to each sector centre so far, and the fix nearest it.
struct Approach {
    double distanceSquared = std::numeric_limits<double>::infinity();
    int observationRecord = 0;
};
using Approaches = std::map<int, Approach>;

void consider(Approaches& approaches, int wholeLat, int wholeLon, double distanceSquared, int record) {
    if (!isIndexedSector(wholeLat, wholeLon)) return;
    Approach& best = approaches[sectorNumber(wholeLat, wholeLon)];
    if (distanceSquared < best.distanceSquared) best = {distanceSquared, record};
}

double distanceSquared(Point a, Point b) { return (a.lat - b.lat) * (a.lat - b.lat) + (a.lon - b.lon) * (a.lon - b.lon); }

// Parameters along a - b where the segment crosses a sector edge in one coordinate.
void addEdgeCrossings(double from, double to, std::vector<double>& ts) {
    if (from == to) return;
    const double low = std::min(from, to);
    const double high = std::max(from, to);
    for (double edge = std::floor((low - 5) / 10) * 10 + 5; edge <= high; edge += 10)
        if (edge > low && edge < high) ts.push_back((edge - from) / (to - from));
}

// Walks the straight track between fixes a and b (records ra and ra + 1) through every sector
// it enters, and keeps the closest approach to each sector centre within that sector.
void walkSegment(Point a, Point b, int ra, Approaches& approaches) {
    std::vector<double> ts{0.0, 1.0};
    addEdgeCrossings(a.lat, b.lat, ts);
    addEdgeCrossings(a.lon, b.lon, ts);
    std::sort(ts.begin(), ts.end());
    const Point d{b.lat - a.lat, b.lon - a.lon};
    const double lengthSquared = d.lat * d.lat + d.lon * d.lon;
    auto at = [&](double t) { return Point{a.lat + t * d.lat, a.lon + t * d.lon}; };
    for (std::size_t i = 0; i + 1 < ts.size(); ++i) {
        if (ts[i + 1] <= ts[i]) continue;
        const Point middle = at((ts[i] + ts[i + 1]) / 2);
        const int lat = wholeDegreeOf(middle.lat);
        const int lon = wholeDegreeOf(middle.lon);
        const Point centre{lat * 10.0, lon * 10.0};
        const double projected =
            ((centre.lat - a.lat) * d.lat + (centre.lon - a.lon) * d.lon) / lengthSquared;
        const double t = std::clamp(projected, ts[i], ts[i + 1]);
        consider(approaches, lat, lon, distanceSquared(at(t), centre), t <= 0.5 ? ra : ra + 1);
    }
}

// A fix lying exactly on a sector edge belongs to the sector it rounds into, which the
// segments on either side may only touch.
void considerFix(Point p, int record, Approaches& approaches) {
    const int lat = wholeDegreeOf(p.lat);
    const int lon = wholeDegreeOf(p.lon);
    consider(approaches, lat, lon, distanceSquared(p, {lat * 10.0, lon * 10.0}), record);
}

// SECTORIX.DAT numbers entries in single precision, which counts whole numbers exactly up to 2^24.
void checkEntryLimit(std::size_t count, const std::string& source) {
    constexpr std::size_t kMaxEntries = std::size_t{1} << 24;
    if (count <= kMaxEntries) return;
    throw Hurdat2Error(source + ": " + std::to_string(count) +
                       " sector entries exceed the 16,777,216 the sector index can number; nothing was written");
}

}  // namespace

int wholeDegree(int tenths) { return wholeDegreeOf(tenths); }

int sectorOfPosition(int latitudeTenths, int longitudeTenths) {
    return sectorNumber(wholeDegree(latitudeTenths), wholeDegree(longitudeTenths));
}

bool isIndexedSector(int wholeLatitude, int wholeLongitude) { return wholeLatitude >= 0 && wholeLongitude >= 1; }

std::vector<StormSector> sectorsOfStorm(const StormRecord& storm, const std::vector<Observation>& observations) {
    Approaches approaches;
    for (int r = storm.firstObservation; r <= storm.lastObservation; ++r) {
        const Point p = pointOf(observations[r - 1]);
        considerFix(p, r, approaches);
        if (r < storm.lastObservation) {
            const Point next = pointOf(observations[r]);
            if (p.lat != next.lat || p.lon != next.lon) walkSegment(p, next, r, approaches);
        }
    }
    std::vector<StormSector> sectors;
    sectors.reserve(approaches.size());
    for (const auto& [sector, approach] : approaches) sectors.push_back({sector, approach.observationRecord});
    return sectors;
}

SectorTables buildSectorTables(const ConvertedDatabase& db, const std::string& sourceName) {
    struct Placed {
        int sector;
        SectorEntry entry;
    };
    std::vector<Placed> placed;
    for (std::size_t s = 0; s < db.storms.size(); ++s)
        for (const StormSector& ss : sectorsOfStorm(db.storms[s], db.observations))
            placed.push_back({ss.sector, {static_cast<int>(s) + 1, ss.observationRecord}});
    checkEntryLimit(placed.size(), sourceName);
    // Storms were added in record order, so a stable sort keeps them in that order per sector.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.sector < b.sector; });
    SectorTables tables;
    tables.entries.reserve(placed.size());
    for (const Placed& p : placed) {
        tables.entries.push_back(p.entry);
        const float record = static_cast<float>(tables.entries.size());
        if (tables.index.empty() || tables.index.back().sector != static_cast<float>(p.sector))
            tables.index.push_back({static_cast<float>(p.sector), record, record});
        else
            tables.index.back().lastEntry = record;
    }
    return tables;
}

}  // namespace vk::tools
