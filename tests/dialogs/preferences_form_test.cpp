// The Preferences window: it shows the run's wind units and fix-label option, OK writes both to
// GWPREF.DAT and puts them in force, CANCEL and a file that cannot be written change nothing.
#include "dialogs/preferences_form.h"

#include "database/config_files.h"
#include "support/dialog_harness.h"

namespace vk::testing {
namespace {

using platform::altKey;

// The window stands at row 6, column 20; its client area starts one row lower.
constexpr int kOkRow = 16, kOkColumn = 29;
const char* const kDefaults = "\"VORTIKAL\",\"ON\",4,\"NONE\",\"NONE\",\"NONE\",2\r\n";

class PreferencesFormTest : public DialogHarness {
protected:
    void SetUp() override {
        fixtures::writeFile("GWPREF.DAT", kDefaults);
        run.windUnitsOption = 2;
        run.fixLabelOption = "ON";
    }
    std::string file() const {
        std::ifstream in("GWPREF.DAT", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(PreferencesFormTest, OkWritesTheChoicesAndPutsThemInForce) {
    shot("opened");
    keys({altKey('k'), altKey('f')});
    click(kOkRow, kOkColumn);
    EXPECT_TRUE(play(showPreferencesForm));
    const auto opened = screen("opened");
    EXPECT_NE(joined(opened).find("Preferences"), std::string::npos) << joined(opened);
    EXPECT_NE(joined(opened).find("Wind units"), std::string::npos);
    EXPECT_NE(joined(opened).find("Fix labels"), std::string::npos);
    // Both choices of each frame show, the current one marked.
    for (const char* option : {"(*) MPH", "( ) Knots", "(*) On", "( ) Off"})
        EXPECT_NE(joined(opened).find(option), std::string::npos) << option;
    EXPECT_TRUE(run.knots());
    EXPECT_EQ(run.fixLabelOption, "OFF");
    EXPECT_EQ(file(), "\"VORTIKAL\",\"OFF\",4,\"NONE\",\"NONE\",\"NONE\",1\r\n");
    const Preferences read = readPreferences("GWPREF.DAT");
    EXPECT_EQ(read.windUnitsOption, 1.0f);
}

TEST_F(PreferencesFormTest, TheWindowOpensOnTheCurrentChoices) {
    run.windUnitsOption = 1;
    run.fixLabelOption = "OFF";
    click(kOkRow, kOkColumn);
    EXPECT_TRUE(play(showPreferencesForm));
    EXPECT_EQ(file(), "\"VORTIKAL\",\"OFF\",4,\"NONE\",\"NONE\",\"NONE\",1\r\n");
}

TEST_F(PreferencesFormTest, CancelChangesNothing) {
    keys({altKey('k'), altKey('f'), platform::kKeyEsc});
    EXPECT_TRUE(play(showPreferencesForm));
    EXPECT_FALSE(run.knots());
    EXPECT_EQ(run.fixLabelOption, "ON");
    EXPECT_EQ(file(), kDefaults);
}

TEST_F(PreferencesFormTest, AFileThatCannotBeWrittenIsReportedAndNothingChanges) {
    std::filesystem::remove("GWPREF.DAT");
    keys({altKey('k')});
    click(kOkRow, kOkColumn);
    shot("refused");
    key(platform::kKeyEnter);  // the message's OK
    key(platform::kKeyEsc);
    EXPECT_TRUE(play(showPreferencesForm));
    EXPECT_TRUE(showsMessage(screen("refused"), "GWPREF.DAT")) << joined(screen("refused"));
    EXPECT_FALSE(run.knots());
}

}  // namespace
}  // namespace vk::testing
