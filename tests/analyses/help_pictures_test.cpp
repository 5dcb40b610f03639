// The help topics' example pictures of both basins: GIF87a files the program's own decoder
// shows, with the palettes the topics rely on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "charts/chart_screen.h"
#include "charts/gif_decoder.h"
#include "platform/display.h"

namespace vk::testing {
namespace {

const std::filesystem::path kPictures = std::filesystem::path(VK_BINARY_DIR) / "tools" / "help_pictures";

std::string signatureOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string signature(6, '\0');
    in.read(signature.data(), 6);
    return signature;
}

std::size_t pixelsOf(const platform::Display& display, std::uint8_t attribute) {
    std::size_t count = 0;
    for (int i = 0; i < platform::Display::kWidth * platform::Display::kHeight; ++i)
        count += display.pixels()[i] == attribute;
    return count;
}

bool samePalette(const platform::Palette& a, const platform::Palette& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].red != b[i].red || a[i].green != b[i].green || a[i].blue != b[i].blue) return false;
    return true;
}

class HelpPictures : public ::testing::TestWithParam<std::string> {
protected:
    platform::Display decoded(const std::string& name) {
        const std::filesystem::path path = kPictures / GetParam() / name;
        EXPECT_EQ(signatureOf(path), "GIF87a") << path;
        platform::Display display;
        display.setMode(platform::VideoMode::Graphics);
        EXPECT_EQ(decodeGifToScreen(display, path.string()), GifResult::Drawn) << path;
        return display;
    }
};

TEST_P(HelpPictures, TrackerPictureIsAMapInTheChartPaletteWithTracks) {
    const platform::Display display = decoded("MULTSTM.GIF");
    EXPECT_TRUE(samePalette(display.palette(), kChartPalette));
    // Tracks of several storms: segments in at least two intensity bands, and their labels.
    EXPECT_GT(pixelsOf(display, 1), 100u);
    EXPECT_GT(pixelsOf(display, 6) + pixelsOf(display, 9) + pixelsOf(display, 13), 50u);
    EXPECT_GT(pixelsOf(display, kFixLabelAttribute), 100u);
}

TEST_P(HelpPictures, GraphPictureKeepsItsDarkBlueBackgroundAndBothCurves) {
    const platform::Display display = decoded("GRAPH.GIF");
    const platform::PaletteEntry background = display.palette()[0];
    EXPECT_EQ(background.red, 10);
    EXPECT_EQ(background.green, 10);
    EXPECT_EQ(background.blue, 45);
    EXPECT_GT(pixelsOf(display, 7), 400u);   // the wind curve
    EXPECT_GT(pixelsOf(display, 10), 400u);  // the pressure curve (and the prompt)
    EXPECT_GT(pixelsOf(display, 8), 0u);     // the hurricane circle
}

INSTANTIATE_TEST_SUITE_P(Basins, HelpPictures, ::testing::Values("atlantic", "epac"));

}  // namespace
}  // namespace vk::testing
