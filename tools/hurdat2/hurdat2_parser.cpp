#include "hurdat2_parser.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>

namespace vk::tools {
namespace {

constexpr std::size_t kFieldsWithoutRadius = 20;  // editions before 2022
constexpr std::size_t kFieldsWithRadius = 21;

std::string_view trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Splits a line at commas, trimming each field; one trailing comma is allowed.
std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = line.find(',', start);
        fields.push_back(trim(line.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (fields.size() > 1 && fields.back().empty()) fields.pop_back();
    return fields;
}

// Reports problems at one line of one file.
class LineContext {
public:
    LineContext(const std::string& source, int line) : source_(source), line_(line) {}

    [[noreturn]] void fail(const std::string& what) const {
        throw Hurdat2Error(source_ + ":" + std::to_string(line_) + ": " + what);
    }

    int integer(std::string_view field, const char* what) const {
        int value = 0;
        auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
        if (field.empty() || error != std::errc() || end != field.data() + field.size())
            fail(std::string(what) + " \"" + std::string(field) + "\" is not a whole number");
        return value;
    }

    // A coordinate such as "28.0N" or "179.9E" in tenths of a degree, positive for the
    // hemisphere letter `positive`, negative for `negative`.
    int coordinate(std::string_view field, char positive, char negative, int maxTenths, const char* what) const {
        const std::string shown = std::string(what) + " \"" + std::string(field) + "\"";
        if (field.size() < 2) fail(shown + " is not a coordinate");
        const char hemisphere = static_cast<char>(std::toupper(static_cast<unsigned char>(field.back())));
        if (hemisphere != positive && hemisphere != negative)
            fail(shown + " has no hemisphere letter " + positive + " or " + negative);
        std::string_view number = field.substr(0, field.size() - 1);
        const std::size_t dot = number.find('.');
        std::string_view whole = number.substr(0, dot);
        std::string_view tenths = dot == std::string_view::npos ? std::string_view("0") : number.substr(dot + 1);
        if (tenths.size() != 1 || !std::isdigit(static_cast<unsigned char>(tenths[0])))
            fail(shown + " must have one decimal");
        int degrees = 0;
        auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), degrees);
        if (whole.empty() || error != std::errc() || end != whole.data() + whole.size() || degrees < 0)
            fail(shown + " is not a coordinate");
        const int value = degrees * 10 + (tenths[0] - '0');
        if (value > maxTenths) fail(shown + " is out of range");
        return hemisphere == positive ? value : -value;
    }

private:
    const std::string& source_;
    int line_;
};

constexpr std::string_view kRecordIdentifiers = "LIPRSTWCG";
constexpr std::size_t kFirstRadiusField = 8;

char recordIdentifier(std::string_view field, const LineContext& at) {
    if (field.empty()) return 0;
    if (field.size() != 1 || kRecordIdentifiers.find(field[0]) == std::string_view::npos)
        at.fail("record identifier \"" + std::string(field) + "\" is not one of L, I, P, R, S, T, W, C, G");
    return field[0];
}

std::array<char, 2> statusCode(std::string_view field, const LineContext& at) {
    if (field.size() != 2 || !std::isupper(static_cast<unsigned char>(field[0])) ||
        !std::isupper(static_cast<unsigned char>(field[1])))
        at.fail("status \"" + std::string(field) + "\" is not a two-letter code");
    return {field[0], field[1]};
}

bool isHeaderIdentifier(std::string_view field) {
    return field.size() == 8 && std::isalpha(static_cast<unsigned char>(field[0])) &&
           std::isalpha(static_cast<unsigned char>(field[1]));
}

Hurdat2Storm parseHeader(const std::vector<std::string_view>& fields, const LineContext& at, int line,
                         int& expectedFixes) {
    if (fields.size() != 3) at.fail("header must have 3 fields (identifier, name, fix count), found " +
                                    std::to_string(fields.size()));
    Hurdat2Storm storm;
    storm.id = std::string(fields[0]);
    storm.seasonYear = at.integer(fields[0].substr(4), "year of storm identifier");
    storm.name = std::string(fields[1]);
    storm.line = line;
    expectedFixes = at.integer(fields[2], "fix count");
    if (expectedFixes < 0) at.fail("fix count " + std::to_string(expectedFixes) + " is negative");
    return storm;
}

Hurdat2Fix parseFix(const std::vector<std::string_view>& fields, const LineContext& at, int line) {
    if (fields.size() != kFieldsWithoutRadius && fields.size() != kFieldsWithRadius)
        at.fail("data line must have 20 or 21 fields, found " + std::to_string(fields.size()));
    Hurdat2Fix fix;
    fix.line = line;
    const std::string_view date = fields[0];
    if (date.size() != 8) at.fail("date \"" + std::string(date) + "\" is not YYYYMMDD");
    const int yyyymmdd = at.integer(date, "date");
    fix.year = yyyymmdd / 10000;
    fix.month = yyyymmdd / 100 % 100;
    fix.day = yyyymmdd % 100;
    if (fix.month < 1 || fix.month > 12 || fix.day < 1 || fix.day > 31)
        at.fail("date \"" + std::string(date) + "\" is not a valid date");
    fix.hhmm = at.integer(fields[1], "time");
    if (fields[1].size() != 4 || fix.hhmm < 0 || fix.hhmm / 100 > 23 || fix.hhmm % 100 > 59)
        at.fail("time \"" + std::string(fields[1]) + "\" is not HHMM");
    fix.latitudeTenths = at.coordinate(fields[4], 'N', 'S', 900, "latitude");
    fix.longitudeTenths = at.coordinate(fields[5], 'W', 'E', 1800, "longitude");
    fix.windKnots = at.integer(fields[6], "wind");
    fix.pressure = at.integer(fields[7], "pressure");
    fix.recordId = recordIdentifier(fields[2], at);
    fix.status = statusCode(fields[3], at);
    for (std::size_t i = 0; i < fix.radiiNmi.size(); ++i)
        fix.radiiNmi[i] = at.integer(fields[kFirstRadiusField + i], "wind radius");
    if (fields.size() == kFieldsWithRadius) fix.rmwNmi = at.integer(fields[20], "radius of maximum wind");
    return fix;
}

void checkFixCount(const Hurdat2Storm& storm, int expectedFixes, const std::string& source) {
    if (static_cast<int>(storm.fixes.size()) == expectedFixes) return;
    LineContext(source, storm.line)
        .fail("header of " + storm.id + " announces " + std::to_string(expectedFixes) + " fixes but " +
              std::to_string(storm.fixes.size()) + " data lines follow");
}

}  // namespace

std::vector<Hurdat2Storm> parseHurdat2(std::string_view text, const std::string& sourceName) {
    std::vector<Hurdat2Storm> storms;
    int expectedFixes = 0;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (trim(line).empty()) continue;
        const LineContext at(sourceName, lineNumber);
        const std::vector<std::string_view> fields = splitFields(line);
        if (isHeaderIdentifier(fields[0])) {
            if (!storms.empty()) checkFixCount(storms.back(), expectedFixes, sourceName);
            storms.push_back(parseHeader(fields, at, lineNumber, expectedFixes));
        } else if (storms.empty()) {
            at.fail("data line before the first storm header");
        } else {
            storms.back().fixes.push_back(parseFix(fields, at, lineNumber));
        }
    }
    if (!storms.empty()) checkFixCount(storms.back(), expectedFixes, sourceName);
    return storms;
}

std::vector<Hurdat2Storm> readHurdat2File(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Hurdat2Error(path.string() + ": cannot be opened");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw Hurdat2Error(path.string() + ": read error");
    return parseHurdat2(text, path.string());
}

}  // namespace vk::tools
