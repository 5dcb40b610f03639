// The files of a small basin directory in which start-up and the main window's load succeed.
#pragma once

#include <filesystem>

#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "support/fixture_database.h"

namespace vk::testing {

// A headless platform with no script that keeps running; screenshots and logs go into `outputDir`.
inline std::unique_ptr<platform::Platform> headlessPlatformIn(const std::filesystem::path& outputDir,
                                                              bool mouse = true) {
    platform::HeadlessOptions options;
    options.outputDir = outputDir.string();
    options.endWhenScriptDone = false;
    options.mouse = mouse;
    return platform::makeHeadlessPlatform(options);
}

inline void writeLaunchFile(const std::filesystem::path& dir, const char* content = "1\r\n") {
    fixtures::writeFile(dir / "runvk.dat", content);
}

inline void writeStartupFiles(const std::filesystem::path& dir) {
    writeLaunchFile(dir, "0\r\n");
    fixtures::writeFile(dir / "VERSION.DAT", "1\r\n");
    fixtures::writeFile(dir / "GWPREF.DAT", "\"GALEWARD\",OFF,2.5,a,b,c,1\r\n");
    fixtures::writeFile(dir / "MAPS.DAT",
                        "8,0,60,-130,0,-70,30,-100,60,EPAC\r\n"
                        "20,0,30,120,10,95,20,107,25,MEXICO\r\n");
    fixtures::writeFile(dir / "LPT.DAT", "LPT1:\r\n");
    fixtures::writeFile(dir / "cmenu.DAT", "Eastern Pacific\r\nMexico\r\n");
    fixtures::writeStormDatabase(dir, {{"ADRIAN", 1991, {fixtures::fix("0601", 0, 120, 1000, 45, 1000)}},
                                       {"BLANCA", 1993, {fixtures::fix("0702", 600, 150, 1100, 90, 980)}}});
}

}  // namespace vk::testing
