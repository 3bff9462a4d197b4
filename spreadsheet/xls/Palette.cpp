/*
 * Converts between 0x00BBGGRR colours and indices of the fixed palette, searching by squared
 * distance one way and looking up the table the other. The table holds 0xRRGGBB, so both
 * directions swap red and blue.
 */
#include "spreadsheet/xls/Palette.h"

#include <array>
#include <limits>

namespace xls {

namespace {

// The 56 colours of the default palette, 0xRRGGBB, for indices 8 to 63.
constexpr std::array<std::uint32_t, 56> DefaultPalette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

constexpr std::uint8_t FirstIndex = 8;

}  // namespace

// The top byte of `bgr` is ignored. 0x0000FF is pure red, which equals entry 2 and gives index 10.
std::uint8_t NearestPaletteIndex(std::int32_t bgr) {
    const int red = bgr & 0xFF;
    const int green = (bgr >> 8) & 0xFF;
    const int blue = (bgr >> 16) & 0xFF;
    std::size_t best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < DefaultPalette.size(); ++i) {
        const int dr = int(DefaultPalette[i] >> 16) - red;
        const int dg = int((DefaultPalette[i] >> 8) & 0xFF) - green;
        const int db = int(DefaultPalette[i] & 0xFF) - blue;
        const int distance = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the first of equal entries: dark blue 0x000080 stands at
        // entries 10 and 24, and comes out as index 18, not 32.
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return std::uint8_t(FirstIndex + best);
}

std::optional<std::int32_t> DefaultPaletteColour(unsigned index) {
    // The test for less than 8 comes first, as the unsigned subtraction would wrap below it.
    if (index < 8 || index - 8 >= DefaultPalette.size()) return std::nullopt;
    const std::uint32_t rgb = DefaultPalette[index - 8];
    // Index 10 holds 0xFF0000 and returns 0x0000FF.
    return std::int32_t((rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF));
}

}  // namespace xls
