#pragma once

#include <cstdint>
#include <optional>

namespace xls {

// The colour index (8 to 63) of the default BIFF8 palette nearest to a colour given as the
// automation interface puts it, 0x00BBGGRR. Colours of the palette come out exactly.
std::uint8_t NearestPaletteIndex(std::int32_t bgr);

// The colour of a default palette index (8 to 63) as 0x00BBGGRR; nothing for other indices.
std::optional<std::int32_t> DefaultPaletteColour(unsigned index);

}  // namespace xls
