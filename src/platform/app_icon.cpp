/*
 * Paints a storm on a Display of its own and reads the pixels back as RGBA bytes. The shapes are
 * laid over one another as small palette numbers, and appIconRgba turns those into colours and
 * transparency at the end.
 */
#include "platform/app_icon.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "platform/display.h"

namespace vk::platform {

namespace {

// Attributes of the icon's own palette; 0 stays transparent.
enum IconAttribute : std::uint8_t { kClear = 0, kSea = 1, kCoast = 2, kArm = 3, kEye = 4 };

// Indexed by IconAttribute, with components from 0 to 63 that sixToEightBit widens on output.
constexpr Palette kIconPalette = {{{0, 0, 0}, {6, 22, 44}, {10, 32, 52}, {63, 52, 10}, {63, 63, 63}}};

// A filled disc: the midpoint outline, then one line a row across it, so a disc drawn over other
// shapes covers them whole.
void disc(Display& d, int cx, int cy, int radius, std::uint8_t attribute) {
    d.circle(cx, cy, radius, attribute);
    for (int dy = -radius; dy <= radius; ++dy) {
        // Half the chord at this row: radius 5 at dy 3 gives sqrt(25 - 9) = 4.
        const int half = static_cast<int>(std::sqrt(static_cast<double>(radius) * radius - dy * dy));
        d.line(cx - half, cy + dy, cx + half, cy + dy, attribute);
    }
}

// A line `width` pixels wide, as small discs along it.
void thickLine(Display& d, double x0, double y0, double x1, double y1, double width, std::uint8_t attribute) {
    const double length = std::hypot(x1 - x0, y1 - y0);
    const int steps = std::max(1, static_cast<int>(length));
    const int radius = std::max(0, static_cast<int>(std::lround(width / 2)));
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        disc(d, static_cast<int>(std::lround(x0 + (x1 - x0) * t)), static_cast<int>(std::lround(y0 + (y1 - y0) * t)),
             radius, attribute);
    }
}

// One arm of the storm: a logarithmic spiral leaving the eye, tapering as it goes out.
void spiralArm(Display& d, double cx, double cy, double unit, double startAngle) {
    constexpr int kSteps = 48;
    double px = 0, py = 0;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        const double angle = startAngle + t * 1.35 * std::numbers::pi;
        // The distance from the centre grows evenly from 0.16 to 0.78 of the unit over a turn of
        // 243 degrees.
        const double radius = unit * (0.16 + 0.62 * t);
        // Sine is subtracted because rows count downwards, so the arm turns anticlockwise.
        const double x = cx + radius * std::cos(angle), y = cy - radius * std::sin(angle);
        if (i > 0) thickLine(d, px, py, x, y, unit * (0.20 - 0.14 * t), kArm);
        px = x;
        py = y;
    }
}

// Order matters, as later shapes cover earlier ones: the hub hides the inner ends of the arms, and
// the eye goes on top. At size 16 the sea has centre 8 and radius 7, filling pixels 1 to 15.
void drawIcon(Display& d, int size) {
    const double centre = (size - 1) / 2.0;
    const int c = static_cast<int>(std::lround(centre));
    const double unit = size / 2.0;
    disc(d, c, c, static_cast<int>(unit) - 1, kSea);
    d.circle(c, c, static_cast<int>(unit) - 1, kCoast);
    spiralArm(d, centre, centre, unit * 0.95, 0);
    spiralArm(d, centre, centre, unit * 0.95, std::numbers::pi);
    disc(d, c, c, std::max(2, static_cast<int>(unit * 0.28)), kArm);
    // At size 16 the factor gives 0.88, cut to 0; the minimum of 1 keeps the eye larger than a
    // single pixel.
    disc(d, c, c, std::max(1, static_cast<int>(unit * 0.11)), kEye);
}

}  // namespace

// Throws outside 16 to 256. Size 16 returns 16 x 16 x 4 = 1024 bytes.
std::vector<std::uint8_t> appIconRgba(int size) {
    if (size < 16 || size > 256) throw std::invalid_argument("icon size must be 16 to 256 pixels");
    Display d;
    d.setMode(VideoMode::Graphics);
    d.clearGraphics(kClear);
    drawIcon(d, size);
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::uint8_t a = d.pixel(x, y);
            const PaletteEntry& e = kIconPalette[a];
            rgba.insert(rgba.end(), {sixToEightBit(e.red), sixToEightBit(e.green), sixToEightBit(e.blue),
                                     static_cast<std::uint8_t>(a == kClear ? 0 : 255)});
        }
    }
    return rgba;
}

}  // namespace vk::platform
