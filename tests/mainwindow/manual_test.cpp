// The user manual shipped in every basin directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "listing/recording_printer.h"
#include "mainwindow/help_file.h"

namespace vk {
namespace {

const std::filesystem::path kManual = std::filesystem::path(VK_SOURCE_DIR) / "data" / "common" / "VKDOC.dat";

const char* const kAllTopics[] = {"005", "010", "020", "030", "040", "050", "060", "070",
                                  "080", "090", "100", "110", "120", "130", "150"};

TEST(ManualTest, EveryTopicIsThereWithTextAndActionLinesOnlyWherePicturesAre) {
    const std::set<std::string> withPictures = {"020", "060", "070", "100"};
    for (const char* code : kAllTopics) {
        HelpListing listing = helpTopicListing(code, kManual);
        EXPECT_FALSE(listing.error) << code;
        EXPECT_GT(listing.lines.size(), 10u) << code;
        EXPECT_EQ(listing.showAction, withPictures.count(code) == 1) << code;
    }
}

TEST(ManualTest, LinesFitTheHelpListAndEndInCrlf) {
    std::ifstream in(kManual, std::ios::binary);
    ASSERT_TRUE(in);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_TRUE(bytes.ends_with("\r\n"));
    int lineNumber = 0;
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find('\n', start);
        ASSERT_NE(end, std::string::npos);
        ++lineNumber;
        ASSERT_GT(end, start) << "bare line feed at line " << lineNumber;
        EXPECT_EQ(bytes[end - 1], '\r') << "line " << lineNumber;
        std::string line = bytes.substr(start, end - 1 - start);
        EXPECT_LE(line.size(), 68u) << "line " << lineNumber << ": " << line;
        EXPECT_EQ(line.find_first_of("\r\t"), std::string::npos) << "line " << lineNumber;
        start = end + 1;
    }
}

TEST(ManualTest, WholeManualPrintsWithoutErrors) {
    testing::RecordingPrinter printer;
    EXPECT_TRUE(printAllDocumentation(printer, 0, kManual).empty());
    EXPECT_TRUE(printer.jobEnded);
    EXPECT_GT(std::count(printer.text.begin(), printer.text.end(), '\n'), 300);
}

}  // namespace
}  // namespace vk
