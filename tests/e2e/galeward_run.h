// Runs the whole program the way its parent product starts it: galeward writes the launch file
// and runs vortikal in a copy of the built Atlantic basin directory, which plays a headless
// script and writes its screens, prints and tones into an output folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/fixture_database.h"

namespace vk::e2e {

std::string readAll(const std::filesystem::path& path);

// Script line clicking the centre of text cell (column, row), both counted from 1.
std::string clickAt(int column, int row);

// A graphics shot or screen print as its palette indices, which are the chart attributes.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indices;
    std::vector<std::uint32_t> palette;  // 0xRRGGBB per index

    std::uint8_t at(int x, int y) const;
    // Pixels of `attribute` in the rectangle x0..x1, y0..y1 (inclusive, clipped to the image).
    int count(std::uint8_t attribute, int x0 = 0, int y0 = 0, int x1 = 1 << 20, int y1 = 1 << 20) const;
};

// Fails the calling test (and gives an empty image) when the file is not an 8-bit indexed PNG.
IndexedImage readIndexedPng(const std::filesystem::path& path);

class GalewardRun : public ::testing::Test {
protected:
    // Skips when the basin directory has not been built.
    void SetUp() override;

    // Writes the script and runs galeward on it; gives galeward's exit status.
    int run(const std::string& script);

    std::filesystem::path basin() const { return dir.path() / "basin"; }
    std::filesystem::path out() const { return dir.path() / "out"; }
    std::string log() const { return readAll(dir.path() / "galeward.log"); }
    std::string shot(const std::string& name) const { return readAll(out() / (name + ".txt")); }
    IndexedImage image(const std::string& name) const { return readIndexedPng(out() / (name + ".png")); }
    IndexedImage screenPrint(int n) const {
        return readIndexedPng(out() / ("printed.txt-screen-" + std::to_string(n) + ".png"));
    }

    fixtures::ScratchDirectory dir{"journey"};
    // Prints go to the basin's LPT.DAT device instead of the output folder.
    bool printToDevice = false;
};

}  // namespace vk::e2e
