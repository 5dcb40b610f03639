#include "gdal_session.h"

#include <gdal.h>

#include <mutex>

namespace vk::tools {

GdalSession::GdalSession() {
    static std::once_flag registered;
    std::call_once(registered, [] { GDALAllRegister(); });
    CPLErrorReset();
    CPLPushErrorHandler(CPLQuietErrorHandler);
}

GdalSession::~GdalSession() { CPLPopErrorHandler(); }

}  // namespace vk::tools
