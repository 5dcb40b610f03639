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

struct Context {
    RunState& run;
    StormDatabase& db;
    platform::Platform& platform;
    forms::WindowLayer* windows = nullptr;  // the character-cell window layer, once it exists
};

}  // namespace vk
