// The 8 x 16 bitmap font of the text screen and the graphics text grid, read once from the
// console font of the system (PSF1, glyphs in CP437 order). Its Unicode table also gives the
// translation between CP437 bytes and Unicode for typed text and text screenshots.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace vk::platform {

inline constexpr int kGlyphWidth_px = 8;
inline constexpr int kGlyphHeight_px = 16;
inline constexpr const char* kDefaultFontPath = "/usr/share/consolefonts/default8x16.psf.gz";

class Font {
public:
    // Parses PSF1 bytes (already decompressed); throws std::runtime_error naming `source`.
    Font(const std::vector<std::uint8_t>& psf, const std::string& source);

    // One row of a glyph, most significant bit = leftmost pixel.
    std::uint8_t glyphRow(std::uint8_t ch, int row) const { return glyphs_[ch * kGlyphHeight_px + row]; }
    // The Unicode code point a CP437 byte shows (the byte itself when the table lacks it).
    char32_t unicodeOf(std::uint8_t ch) const { return unicode_[ch]; }
    // The CP437 byte showing `codePoint`, or '?' when the font has no such glyph.
    std::uint8_t cp437Of(char32_t codePoint) const;

private:
    std::vector<std::uint8_t> glyphs_;
    std::array<char32_t, 256> unicode_{};
    std::unordered_map<char32_t, std::uint8_t> byCodePoint_;
};

// The font of this run: VORTIKAL_FONT or the default console font, loaded on first use.
// Throws std::runtime_error with one clear line when the file is missing or no 8 x 16 PSF1 font.
const Font& systemFont();

// UTF-8 text to CP437 bytes through the font (the run's font unless one is given), and back.
std::string utf8ToCp437(const Font& font, const std::string& utf8);
std::string utf8ToCp437(const std::string& utf8);
std::string cp437ToUtf8(const std::string& cp437);
// A printed document's CP437 bytes as UTF-8: ASCII and every control byte (line ends, form
// feeds) stay as they are and only bytes from 0x80 translate, so an all-ASCII job needs no font.
std::string cp437DocumentToUtf8(const std::string& cp437);

}  // namespace vk::platform
