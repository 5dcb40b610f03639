// What every subsystem's operations work on: the run state, the open storm database and the
// platform. Start-up builds one; tests build their own.
#pragma once

#include "database/storm_database.h"
#include "platform/platform.h"
#include "startup/run_state.h"

namespace vk {

namespace forms {
class WindowLayer;
}
class LoadedAtlas;

struct Context {
    RunState& run;
    StormDatabase& db;
    platform::Platform& platform;
    forms::WindowLayer* windows = nullptr;  // the character-cell window layer, once it exists
    // The storm atlas (atlas/atlas_reader.h), loaded after the database; commands that need it
    // are greyed with its problem when it did not load.
    const LoadedAtlas* atlas = nullptr;
};

}  // namespace vk
