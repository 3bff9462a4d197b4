#include "spreadsheet/xls/write/FormatTable.h"

#include <cmath>

#include "spreadsheet/xls/Palette.h"
#include "spreadsheet/xls/write/FormatLimitError.h"
#include "spreadsheet/xls/write/UnicodeText.h"

namespace xls {

namespace {

constexpr const char16_t* DefaultFontName = u"Arial";
constexpr std::uint16_t DefaultFontHeight = 200;  // 10 points
constexpr double MinFontSize = 1;
constexpr double MaxFontSize = 409;

// Colour indices that mean "automatic": the window text, the window background.
constexpr std::uint8_t AutoForeground = 64;
constexpr std::uint8_t AutoBackground = 65;

constexpr std::uint8_t HorizontalGeneral = 0;
constexpr std::uint8_t VerticalBottom = 2;

std::uint8_t HorizontalCode(const std::optional<int>& align) {
    switch (align.value_or(0)) {
        case sheet::AlignLeft:
            return 1;
        case sheet::AlignCenter:
            return 2;
        case sheet::AlignRight:
            return 3;
        case 5:
            return 4;  // fill
        case -4130:
            return 5;  // justify
        case 7:
            return 6;  // centre across selection
        case -4117:
            return 7;  // distributed
        default:
            return HorizontalGeneral;
    }
}

std::uint8_t VerticalCode(const std::optional<int>& align) {
    switch (align.value_or(0)) {
        case sheet::AlignTop:
            return 0;
        case sheet::AlignCenter:
            return 1;
        case -4130:
            return 3;  // justify
        case -4117:
            return 4;  // distributed
        default:
            return VerticalBottom;
    }
}

// An automation line style as the XF's border style: none, thin, dashed, dotted, double,
// thin dash-dot, thin dash-dot-dot, slanted dash-dot.
std::uint8_t BorderCode(int lineStyle) {
    switch (lineStyle) {
        case 0:
        case -4142:
            return 0;
        case -4115:
            return 3;
        case -4118:
            return 4;
        case -4119:
            return 6;
        case 4:
            return 9;
        case 5:
            return 11;
        case 13:
            return 13;
        default:
            return 1;
    }
}

std::uint64_t XfKey(std::uint16_t font, std::uint16_t numberFormat, std::uint8_t hAlign,
                    std::uint8_t vAlign, const std::uint8_t (&borders)[4], std::uint8_t fill) {
    std::uint64_t key = font;
    key = key << 16 | numberFormat;
    key = key << 3 | hAlign;
    key = key << 3 | vAlign;
    for (std::uint8_t border : borders)
        key = key << 4 | border;
    return key << 7 | fill;
}

// XF, 20 bytes: font (2), number format (2), flags (2: bit 0 locked, bit 2 style format,
// bits 4-15 the parent style, 0xFFF for a style format), alignment (1: bits 0-2 horizontal,
// bits 4-6 vertical), rotation (1), indent (1), attributes set here (1: bits 2-7 number
// format, font, alignment, borders, fill, protection; a style format sets those it ignores),
// border styles and left/right colours (4: 4 bits each left, right, top, bottom, then 7 bits
// each left and right colour), top/bottom colours and fill pattern (4: 7 bits each top,
// bottom, diagonal colour, 4 bits diagonal style, bits 26-31 pattern), fill colours
// (2: 7 bits each foreground, background).
void PutXf(ByteBuffer& body, std::uint16_t font, std::uint16_t numberFormat, bool style,
           std::uint8_t hAlign, std::uint8_t vAlign, std::uint8_t attributes,
           const std::uint8_t (&borders)[4], std::uint8_t fill) {
    body.u16(font);
    body.u16(numberFormat);
    body.u16(style ? 0xFFF5 : 0x0001);
    body.u8(std::uint8_t(hAlign | vAlign << 4));
    body.u8(0);
    body.u8(0);
    body.u8(attributes);
    auto colour = [&](int side) -> std::uint32_t { return borders[side] ? AutoForeground : 0; };
    body.u32(std::uint32_t(borders[0]) | std::uint32_t(borders[1]) << 4 |
             std::uint32_t(borders[2]) << 8 | std::uint32_t(borders[3]) << 12 | colour(0) << 16 |
             colour(1) << 23);
    const std::uint32_t pattern = fill ? 1 : 0;
    body.u32(colour(2) | colour(3) << 7 | pattern << 26);
    if (fill) {
        body.u16(std::uint16_t(fill | AutoForeground << 7));
    } else {
        body.u16(std::uint16_t(AutoForeground | AutoBackground << 7));
    }
}

// FONT: height in twips (2), option flags (2: bit 0 bold for older readers, bit 1 italic),
// colour (2: 0x7FFF automatic), weight (2: 400 normal, 700 bold), escapement (2),
// underline (1), family (1), character set (1), reserved (1), name (ShortXLUnicodeString).
void PutFont(ByteBuffer& body, std::u16string_view name, std::uint16_t height, bool bold) {
    body.u16(height);
    body.u16(bold ? 0x0001 : 0x0000);
    body.u16(0x7FFF);
    body.u16(bold ? 700 : 400);
    body.u16(0);
    body.u8(0);
    body.u8(0);
    body.u8(1);  // the default character set: the texts are Unicode
    body.u8(0);
    PutShortUnicodeString(body, name);
}

}  // namespace

std::uint16_t FormatTable::fontFor(const sheet::CellFormat& format) {
    std::uint16_t height = DefaultFontHeight;
    if (format.size) {
        double size = *format.size;
        if (!(size >= MinFontSize && size <= MaxFontSize)) {
            throw FormatLimitError("размер шрифта вне пределов 1–409");
        }
        height = std::uint16_t(std::lround(size * 20));
    }
    std::u16string name = DefaultFontName;
    if (format.fontName) {
        name = ToUtf16(*format.fontName);
        if (name.empty() || name.size() > 255) {
            throw FormatLimitError("имя шрифта пусто или длиннее 255 знаков");
        }
    }
    const bool bold = format.bold.value_or(false);
    if (height == DefaultFontHeight && name == DefaultFontName && !bold) return 0;

    std::string key(reinterpret_cast<const char*>(name.data()), name.size() * 2);
    key += char(bold);
    key += char(height);
    key += char(height >> 8);
    auto found = fontIndex_.find(key);
    if (found != fontIndex_.end()) return found->second;
    if (fontCount() >= MaxFonts) {
        throw FormatLimitError("больше " + std::to_string(MaxFonts) + " разных шрифтов");
    }
    // Font index 4 does not exist in the format: the fifth FONT record is font 5.
    auto index = std::uint16_t(DefaultFonts + 1 + fonts_.size());
    fonts_.push_back({std::move(name), height, bold});
    fontIndex_.emplace(std::move(key), index);
    return index;
}

std::uint16_t FormatTable::xfFor(const sheet::CellFormat& format, bool date) {
    if (format.empty() && !date) return DefaultXf;
    CellXf xf{};
    xf.font = fontFor(format);
    xf.numberFormat = date ? DateFormatIndex : 0;
    xf.hAlign = HorizontalCode(format.hAlign);
    xf.vAlign = VerticalCode(format.vAlign);
    for (int side = 0; side < 4; ++side)
        xf.borders[side] = BorderCode(format.borders[side]);
    xf.fill = format.fillColor ? NearestPaletteIndex(*format.fillColor) : 0;

    const std::uint64_t key =
        XfKey(xf.font, xf.numberFormat, xf.hAlign, xf.vAlign, xf.borders, xf.fill);
    auto found = xfIndex_.find(key);
    if (found != xfIndex_.end()) return found->second;
    if (xfCount() >= MaxXfRecords) {
        throw FormatLimitError("больше " + std::to_string(MaxXfRecords - DefaultXf - 1) +
                               " разных форматов ячеек");
    }
    auto index = std::uint16_t(xfCount());
    cellXfs_.push_back(xf);
    xfIndex_.emplace(key, index);
    return index;
}

std::uint16_t FormatTable::xfFor(sheet::FormatId id, const sheet::CellFormat& format, bool date) {
    std::vector<std::uint16_t>& known = xfOfFormat_[date];
    if (id >= known.size()) known.resize(id + 1);
    if (known[id] == 0) known[id] = xfFor(format, date);
    return known[id];
}

void FormatTable::write(RecordSink& sink) const {
    for (std::size_t i = 0; i < DefaultFonts; ++i) {
        ByteBuffer body;
        PutFont(body, DefaultFontName, DefaultFontHeight, false);
        sink.record(rec::Font, body);
    }
    for (const Font& font : fonts_) {
        ByteBuffer body;
        PutFont(body, font.name, font.height, font.bold);
        sink.record(rec::Font, body);
    }

    // FORMAT: index (2), format code (XLUnicodeString).
    ByteBuffer format;
    format.u16(DateFormatIndex);
    PutUnicodeString(format, ToUtf16(dateFormatCode_));
    sink.record(rec::Format, format);

    const std::uint8_t noBorders[4] = {};
    // The style formats: Normal (XF 0) uses every attribute; the others, as Excel writes them,
    // only their font.
    for (std::uint16_t i = 0; i < DefaultXf; ++i) {
        const std::uint16_t font = i == 1 || i == 2 ? 1 : i == 3 || i == 4 ? 2 : 0;
        ByteBuffer body;
        PutXf(body, font, 0, true, HorizontalGeneral, VerticalBottom, i == 0 ? 0x00 : 0xF4,
              noBorders, 0);
        sink.record(rec::Xf, body);
    }
    ByteBuffer defaultCell;
    PutXf(defaultCell, 0, 0, false, HorizontalGeneral, VerticalBottom, 0x00, noBorders, 0);
    sink.record(rec::Xf, defaultCell);
    for (const CellXf& xf : cellXfs_) {
        ByteBuffer body;
        PutXf(body, xf.font, xf.numberFormat, false, xf.hAlign, xf.vAlign, 0xFC, xf.borders,
              xf.fill);
        sink.record(rec::Xf, body);
    }

    // STYLE: the XF of a built-in style with bit 15 set (2), the built-in style (1: 0 Normal),
    // its outline level (1: 0xFF none).
    ByteBuffer style;
    style.u16(0x8000);
    style.u8(0);
    style.u8(0xFF);
    sink.record(rec::Style, style);
}

}  // namespace xls
