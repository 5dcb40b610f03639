// The program's main window with the commands this build has. Each subsystem's entry point is
// compiled in once its implementation is part of the build (CMakeLists.txt finds out); until
// then the command stays empty and its menu item disabled.
#include "mainwindow/main_window.h"
#include "startup/handover.h"

#if VK_HAVE_LOCATION_FORM
#include "selection/location_form.h"
#endif
#if VK_HAVE_NYWSEL_FORM
#include "selection/nywsel_form.h"
#endif
#if VK_HAVE_STORM_LIST_FORM
#include "listing/storm_list_form.h"
#endif
#if VK_HAVE_TRACKER
#include "charts/tracker.h"
#endif
#if VK_HAVE_STORM_ANALYSIS
#include "analyses/storm_analysis.h"
#endif

namespace vk {

MainWindowCommands defaultMainWindowCommands() {
    MainWindowCommands commands;
#if VK_HAVE_LOCATION_FORM
    commands.showLocationForm = [](Context& ctx) { showLocationForm(ctx); };
#endif
#if VK_HAVE_NYWSEL_FORM
    commands.showNywselForm = [](Context& ctx) { showNywselForm(ctx); };
#endif
#if VK_HAVE_STORM_LIST_FORM
    commands.showStormListForm = [](Context& ctx) { showStormListForm(ctx); };
#endif
#if VK_HAVE_TRACKER
    commands.runTracker = [](Context& ctx) { return runTracker(ctx); };
#endif
#if VK_HAVE_STORM_ANALYSIS
    commands.stormAnalysis = [](Context& ctx) {
        return formatStormAnalysis(countIntensityChanges(ctx.run.selection, ctx.db));
    };
#endif
#if VK_HAVE_FORMATION_POINTS
    commands.checkFormation = [](const FormationRequest& request) { return checkFormationRequest(request); };
    commands.plotFormation = [](Context& ctx, const FormationCriteria& criteria) {
        return plotFormationPoints(ctx, criteria);
    };
#endif
    commands.handOver = [](Context& ctx) { handOverToParent(ctx); };
    return commands;
}

void showMainWindow(Context& ctx) {
    MainWindow window(ctx, defaultMainWindowCommands());
    window.show();
}

}  // namespace vk
