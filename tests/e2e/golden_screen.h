// Key screens compared with reference copies kept in tests/golden/: text screens as text, charts
// as indexed PNG pictures compared by palette and pixels. Without a reference the screen is written
// in its place as the candidate and the check fails; on a mismatch the screen goes beside the
// reference as NAME-ACTUAL, to look at and, when the change is right, to rename over it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vk::e2e {

::testing::AssertionResult matchesGoldenText(const std::string& name, const std::string& screen);
// `shot` is a graphics screenshot, an indexed PNG file.
::testing::AssertionResult matchesGoldenPicture(const std::string& name, const std::filesystem::path& shot);

// The screen with every clock reading shown as "MM/DD/YYYY HH:MM:SS", so it compares at any time.
std::string withoutClock(const std::string& screen);

}  // namespace vk::e2e
