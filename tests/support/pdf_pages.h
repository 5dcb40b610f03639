// Reading printed PDFs back with poppler's tools: the text of each page and a page as pixels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vk::fixtures {

// The PDF's text as pdftotext lays it out, each page ended by a form feed. CUPS's text filter
// embeds its monospace font without a map from glyphs back to characters, so pdftotext gives
// glyph numbers for such text; they are read back through the character map of the font the
// filter chose (the first monospaced TrueType font fontconfig offers for "monospace").
// `scratch` is a folder for the tools' output files.
std::string pdfText(const std::filesystem::path& pdf, const std::filesystem::path& scratch);

// Lines of `text` (form feeds count as line ends too).
std::vector<std::string> textLines(const std::string& text);

// One page rasterised in 8-bit grey.
struct GreyPage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::uint8_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

// Page `page` (from 1) of `pdf` through pdftoppm at `dpi`; also kept as `pngPath`.
GreyPage rasterisePage(const std::filesystem::path& pdf, int page, int dpi, const std::filesystem::path& pngPath);

}  // namespace vk::fixtures
