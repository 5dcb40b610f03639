// GDAL set up for the importer: drivers registered once, and GDAL's own messages kept for the
// errors the importer raises instead of being printed.
#pragma once

namespace vk::tools {

class GdalSession {
public:
    GdalSession();
    ~GdalSession();
    GdalSession(const GdalSession&) = delete;
    GdalSession& operator=(const GdalSession&) = delete;
};

}  // namespace vk::tools
