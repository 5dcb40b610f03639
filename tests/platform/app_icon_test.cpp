/*
 * Checks the drawn application icon and the PNG encoder that can store it. The icon arrives as a
 * flat buffer of four bytes per pixel, row by row with alpha last, and the tests read that buffer
 * directly. The encoder is tested by decoding its output with libpng and comparing every byte with
 * the input.
 */
#include "platform/app_icon.h"

#include <gtest/gtest.h>
#include <png.h>

#include <set>
#include <stdexcept>

#include "platform/png_writer.h"

namespace vk::platform {
namespace {

// For size 16 the last pixel, (15, 15), has its alpha at (15 * 16 + 15) * 4 + 3 = 1023, the final
// byte of 1024.
std::uint8_t alphaAt(const std::vector<std::uint8_t>& rgba, int size, int x, int y) {
    return rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3];
}

TEST(AppIcon, EverySizeIsARoundPictureOnAClearGround) {
    for (int size : {16, 48, 128, 256}) {
        SCOPED_TRACE(size);
        const std::vector<std::uint8_t> rgba = appIconRgba(size);
        ASSERT_EQ(rgba.size(), static_cast<std::size_t>(size) * size * 4);
        EXPECT_EQ(alphaAt(rgba, size, 0, 0), 0);
        EXPECT_EQ(alphaAt(rgba, size, size - 1, size - 1), 0);
        EXPECT_EQ(alphaAt(rgba, size, size / 2, size / 2), 255);
        EXPECT_EQ(alphaAt(rgba, size, size / 2, 2), 255);  // the sea reaches the edge's middle
        // A second call must give the same bytes, so drawing may not depend on state left by the
        // first.
        EXPECT_EQ(appIconRgba(size), rgba);
    }
}

TEST(AppIcon, ShowsTheStormOverTheSea) {
    const std::vector<std::uint8_t> rgba = appIconRgba(128);
    // Fully clear pixels are left out, so the ground around the picture does not count as a
    // colour.
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        if (rgba[i + 3] != 0) colours.insert(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
    EXPECT_GE(colours.size(), 4u);  // sea, coast, the storm's arms and its eye
}

TEST(AppIcon, RefusesSizesItCannotDraw) {
    EXPECT_THROW(appIconRgba(8), std::invalid_argument);
    EXPECT_THROW(appIconRgba(512), std::invalid_argument);
}

TEST(RgbaPng, DecodesToTheSamePixels) {
    const std::vector<std::uint8_t> rgba = appIconRgba(48);
    const std::vector<std::uint8_t> png = encodeRgbaPng(48, 48, rgba);
    png_image image{};
    // libpng requires the struct to be zeroed and its version set before reading begins.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    // The format is set after the header is read, because that call stores the file's own format,
    // and before PNG_IMAGE_SIZE, which depends on it.
    image.format = PNG_FORMAT_RGBA;
    EXPECT_EQ(image.width, 48u);
    EXPECT_EQ(image.height, 48u);
    std::vector<std::uint8_t> decoded(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, decoded.data(), 0, nullptr));
    EXPECT_EQ(decoded, rgba);
}

TEST(RgbaPng, RefusesPixelsThatDoNotFillTheImage) {
    // A 2 by 2 image needs 16 bytes, so 15 is one short. In the next case the empty buffer does
    // match a width of 0, so the dimension itself must be refused.
    EXPECT_THROW(encodeRgbaPng(2, 2, std::vector<std::uint8_t>(15)), std::invalid_argument);
    EXPECT_THROW(encodeRgbaPng(0, 2, {}), std::invalid_argument);
}

}  // namespace
}  // namespace vk::platform
