#include "track_geometry.h"

namespace vk::tools {
namespace {

// `to` moved by whole turns so that it lies within 180° of `from`.
double unwrappedTowards(double from, double to) {
    if (to - from > 180) return to - 360;
    if (to - from < -180) return to + 360;
    return to;
}

double wrapped(double lon) {
    if (lon > 180) return lon - 360;
    if (lon < -180) return lon + 360;
    return lon;
}

void append(TrackPart& part, LonLat point) {
    if (part.empty() || part.back().lon != point.lon || part.back().lat != point.lat) part.push_back(point);
}

}  // namespace

LonLat interpolate(const AtlasFix& from, const AtlasFix& to, double fraction) {
    const double toLon = unwrappedTowards(from.lon, to.lon);
    return {wrapped(from.lon + (toLon - from.lon) * fraction), from.lat + (to.lat - from.lat) * fraction};
}

std::vector<TrackPart> trackParts(std::span<const AtlasFix> fixes) {
    std::vector<TrackPart> parts(1);
    for (std::size_t i = 0; i < fixes.size(); ++i) {
        if (i > 0) {
            const AtlasFix& from = fixes[i - 1];
            const double toLon = unwrappedTowards(from.lon, fixes[i].lon);
            const double edge = toLon > 180 ? 180 : toLon < -180 ? -180 : 0;
            if (edge != 0) {
                const double fraction = (edge - from.lon) / (toLon - from.lon);
                const double lat = from.lat + (fixes[i].lat - from.lat) * fraction;
                append(parts.back(), {edge, lat});
                parts.emplace_back().push_back({-edge, lat});
            }
        }
        append(parts.back(), {fixes[i].lon, fixes[i].lat});
    }
    // A fix lying on the meridian itself can leave a part of a single point behind.
    std::erase_if(parts, [](const TrackPart& p) { return p.size() < 2; });
    return parts;
}

}  // namespace vk::tools
