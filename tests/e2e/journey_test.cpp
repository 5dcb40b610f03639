// The whole program on the real Atlantic database, started the way the parent product starts it:
// galeward writes the launch file and runs vortikal, which plays a scripted user on the headless
// backend and hands back to galeward on Exit.
#include "galeward_run.h"

namespace vk::e2e {
namespace {

// Select ANDREW 1992, list it, examine it, print both views, cancel back, open a help topic,
// print the whole manual and exit.
std::string journeyScript() {
    return "wait 1200\nshot start\nkey Alt+S\nkey n\ntype ANDREW\nkey Tab\ntype 1992\n" + clickAt(28, 20) +
           "wait 1500\nshot selected\nkey Alt+D\nwait 300\nshot list\n" + clickAt(11, 5) + clickAt(68, 5) +
           "wait 300\nshot observations\n" + clickAt(68, 19) + "wait 300\n" + clickAt(68, 23) + "wait 300\n" +
           clickAt(68, 19) + "wait 300\nshot back\n" + clickAt(68, 23) +
           "wait 300\nkey Alt+H\nkey g\nwait 300\nshot help\nkey Alt+H\nkey r\nwait 300\nshot manual\nkey Alt+E\n";
}

using JourneyTest = GalewardRun;

TEST_F(JourneyTest, SelectListExaminePrintHelpAndExit) {
    ASSERT_EQ(run(journeyScript()), 0) << log();
    EXPECT_NE(log().find("back from the History Function"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(basin() / "runvk.dat"));

    EXPECT_NE(shot("start").find("ATLANTIC VORTIKAL V5.0"), std::string::npos);
    EXPECT_EQ(shot("start").find("STORMS SELECTED"), std::string::npos);
    EXPECT_NE(shot("selected").find(" 1 STORMS SELECTED"), std::string::npos);
    EXPECT_NE(shot("list").find("1992  ANDREW         HR   081692  082892  173    922"), std::string::npos);
    EXPECT_NE(shot("observations").find("Hurricane ANDREW"), std::string::npos);
    EXPECT_NE(shot("observations").find(" 081692  1800    10.8    35.5"), std::string::npos);
    EXPECT_NE(shot("back").find("1992  ANDREW"), std::string::npos);
    EXPECT_NE(shot("help").find("GENERAL INFORMATION"), std::string::npos);
    EXPECT_NE(shot("manual").find("GENERAL INFORMATION"), std::string::npos);

    // Observation table, storm list, then the manual, each ending with a form feed.
    const std::string printed = readAll(out() / "printed.txt");
    const std::size_t observations = printed.find("081692  1800");
    const std::size_t list = printed.find("ANDREW", printed.find('\f'));
    const std::size_t manual = printed.find("VORTIKAL V5.0 DOCUMENTATION");
    ASSERT_NE(observations, std::string::npos) << printed.substr(0, 2000);
    ASSERT_NE(list, std::string::npos);
    ASSERT_NE(manual, std::string::npos);
    EXPECT_LT(observations, list);
    EXPECT_LT(list, manual);
    EXPECT_NE(printed.find("Atlantic VORTIKAL", manual), std::string::npos);
    EXPECT_NE(printed.find("        GENERAL INFORMATION", manual), std::string::npos);
    EXPECT_EQ(printed.back(), '\f');
    // The listing files live only while the storm list shows them.
    EXPECT_FALSE(std::filesystem::exists(basin() / "TEMP.DAT"));
    EXPECT_FALSE(std::filesystem::exists(basin() / "TEMP2.DAT"));
}

// The script ends while the storm list shows a storm's observations: the session ends as a
// closed window does, and the listing files are gone all the same.
TEST_F(JourneyTest, ListingFilesGoWhenTheSessionEndsInTheStormList) {
    ASSERT_EQ(run("wait 1200\nkey Alt+S\nkey n\ntype ANDREW\nkey Tab\ntype 1992\n" + clickAt(28, 20) +
                  "key Alt+D\nwait 300\n" + clickAt(11, 5) + clickAt(68, 5) + "wait 300\nshot observations\n"),
              0)
        << log();
    ASSERT_NE(shot("observations").find("Hurricane ANDREW"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(basin() / "TEMP.DAT"));
    EXPECT_FALSE(std::filesystem::exists(basin() / "TEMP2.DAT"));
}

}  // namespace
}  // namespace vk::e2e
