// The module's entry point: the export engine's functions, with its exceptions turned into values.
#include <exception>

#include "export/module/export_engine.h"
#include "export/storm_export.h"

namespace {

vk::ExportOutcome writeStorms(const vk::Atlas& atlas, std::span<const int> storms, const vk::ExportRequest& request) {
    vk::ExportOutcome outcome;
    try {
        outcome.result = vk::exportStorms(atlas, storms, request);
    } catch (const vk::ExistingFilesError& error) {
        outcome.error = error.what();
        outcome.existing = error.files();
    } catch (const std::exception& error) {
        outcome.error = error.what();
    }
    return outcome;
}

constexpr vk::ExportEngine kEngine{vk::exportExtension, writeStorms};

}  // namespace

const vk::ExportEngine* vk_export_engine() { return &kEngine; }
