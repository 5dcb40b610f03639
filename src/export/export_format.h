// The export formats by name, extension and GDAL driver. This part of the export engine sees no
// GDAL, so a program can read a format's name from its user without loading the engine.
#pragma once

#include <optional>
#include <string_view>

namespace vk {

enum class ExportFormat { Csv, GeoJson, Kml, GeoPackage, Shapefile, FlatGeobuf };

struct ExportFormatInfo {
    ExportFormat format;
    std::string_view name;
    std::string_view extension;
    const char* driver;  // the GDAL driver that writes it
    bool severalLayers;  // one file holds the tracks and the fixes
};

const ExportFormatInfo& exportFormatInfo(ExportFormat format);

// "csv", "geojson", "kml", "gpkg", "shp", "fgb" (any case); empty for any other name.
std::optional<ExportFormat> exportFormatNamed(std::string_view name);
std::string_view exportFormatName(ExportFormat format);
// The file extension of a format, with its dot: ".csv", ".geojson", ".kml", ".gpkg", ".shp", ".fgb".
std::string_view exportExtension(ExportFormat format);

}  // namespace vk
