/*
 * Checks that csvField quotes only text holding a comma, a quote or a line break, and leaves UTF-8
 * bytes alone.
 */
#include "text/csv_field.h"

#include <gtest/gtest.h>

namespace vk {
namespace {

TEST(CsvFieldTest, QuotesOnlyFieldsThatNeedIt) {
    // A lone quote becomes four: itself doubled, inside the enclosing pair.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"KATRINA", "KATRINA"},
        {"Homestead, Florida, United States", "\"Homestead, Florida, United States\""},
        {"the \"Labor Day\" storm", "\"the \"\"Labor Day\"\" storm\""},
        {"\"", "\"\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"carriage\rreturn", "\"carriage\rreturn\""},
        {"Canc\xC3\xBAn", "Canc\xC3\xBAn"},
    };
    for (const auto& c : cases) EXPECT_EQ(csvField(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace vk
