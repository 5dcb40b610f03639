// VORTIKAL: started by the parent product with a launch file in the current directory.
// Exit status: 0 after a normal end, 1 when the start was refused (no launch file) or when a
// configuration, database, platform or hand-over error stopped the run.
#include <iostream>

#include "database/config_files.h"
#include "database/storm_database.h"
#include "mainwindow/main_window.h"
#include "platform/forms/window_layer.h"
#include "platform/platform.h"
#include "startup/context.h"
#include "startup/run_state.h"
#include "startup/startup.h"

namespace {

int run() {
    vk::platform::Platform platform(vk::platform::makeBackendFromEnvironment());
    vk::RunState state;
    vk::StormDatabase db;
    vk::forms::WindowLayer windows(platform);
    vk::Context ctx{state, db, platform, &windows};
    return vk::runStartup(ctx, vk::showMainWindow) == vk::StartupOutcome::Refused ? 1 : 0;
}

int fail(const char* kind, const std::exception& e) {
    std::cerr << "vortikal: " << kind << e.what() << std::endl;
    return 1;
}

}  // namespace

int main() {
    try {
        return run();
    } catch (const vk::platform::SessionEnded&) {
        return 0;
    } catch (const vk::ConfigError& e) {
        return fail("configuration error: ", e);
    } catch (const vk::DatabaseError& e) {
        return fail("storm database error: ", e);
    } catch (const std::exception& e) {
        return fail("", e);
    }
}
