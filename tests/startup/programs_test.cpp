// The built vortikal and galeward, run as a user runs them.
#include <gtest/gtest.h>

#include "child_process.h"
#include "startup_files.h"

namespace vk {
namespace {

const std::filesystem::path kVortikal = std::filesystem::path(VK_BINARY_DIR) / "src" / "vortikal";
const std::filesystem::path kGaleward = std::filesystem::path(VK_BINARY_DIR) / "tools" / "galeward" / "galeward";

class ProgramsTest : public ::testing::Test {
protected:
    testing::ChildResult run(const std::filesystem::path& program, const std::vector<std::string>& args = {},
                             std::vector<std::string> environment = {}) {
        environment.push_back("VORTIKAL_BACKEND=headless");
        environment.push_back("VORTIKAL_OUTPUT=" + (dir / "headless").string());
        // galeward finds vortikal through PATH.
        environment.push_back("PATH=" + kVortikal.parent_path().string() + ":/usr/bin:/bin");
        return testing::runProgram(program, args, dir.path(), environment);
    }

    fixtures::ScratchDirectory dir{"programs"};
};

TEST_F(ProgramsTest, VortikalWithoutLaunchFileIsRefused) {
    testing::ChildResult result = run(kVortikal);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.output,
              "GALEWARD Historical Analysis system must be run from the GALEWARD program\n"
              "Enter GALEWARD and select the History Function\n");
}

TEST_F(ProgramsTest, GalewardStartsVortikalWhichConsumesTheLaunchFile) {
    testing::writeStartupFiles(dir.path());
    std::filesystem::remove(dir / "runvk.dat");
    testing::ChildResult result = run(kGaleward, {"--graphics-print", "0"});
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_EQ(result.output, "");
    EXPECT_FALSE(std::filesystem::exists(dir / "runvk.dat"));
}

TEST_F(ProgramsTest, ConfigurationErrorIsOneLineOnStandardError) {
    testing::writeStartupFiles(dir.path());
    fixtures::writeFile(dir / "GWPREF.DAT", "a,OFF,3\r\n");
    testing::ChildResult result = run(kVortikal);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.output, "vortikal: configuration error: GWPREF.DAT: item 4 is missing\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "runvk.dat"));
}

TEST_F(ProgramsTest, ALaunchWithoutAScreenStillUsesUpItsLaunchFile) {
    testing::writeStartupFiles(dir.path());
    testing::ChildResult result =
        testing::runProgram(kVortikal, {}, dir.path(), {"VORTIKAL_BACKEND=sdl", "DISPLAY=", "WAYLAND_DISPLAY=", "PATH=/usr/bin:/bin"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.output.find("no display"), std::string::npos) << result.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "runvk.dat"));
}

TEST_F(ProgramsTest, GalewardStartedByTheHandBackDoesNotStartVortikalAgain) {
    testing::ChildResult result = run(kGaleward, {}, {"VORTIKAL_HANDED_BACK=1"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, "GALEWARD: back from the History Function. Goodbye.\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "runvk.dat"));
}

TEST_F(ProgramsTest, GalewardRejectsABadFlag) {
    testing::ChildResult result = run(kGaleward, {"--graphics-print=yes"});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_NE(result.output.find("whole number"), std::string::npos) << result.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "runvk.dat"));
}

}  // namespace
}  // namespace vk
