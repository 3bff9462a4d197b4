#include "spreadsheet/xls/read/CellStyles.h"

#include "spreadsheet/files/BuiltinFormats.h"
#include "spreadsheet/files/LittleEndian.h"
#include "spreadsheet/files/SerialDate.h"
#include "spreadsheet/model/FormatCode.h"
#include "spreadsheet/xls/Palette.h"

namespace xls {

namespace {

using files::Le16;
using files::Le32;

// An XF's border style as the automation line style.
int LineStyleOf(unsigned code) {
    switch (code) {
        case 0:
            return 0;
        case 3:
        case 8:
            return -4115;
        case 4:
            return -4118;
        case 6:
            return -4119;
        case 9:
        case 10:
            return 4;
        case 11:
        case 12:
            return 5;
        case 13:
            return 13;
        default:
            return 1;
    }
}

// A text of one byte a character whose count (1 byte) is at `at`; nothing when it runs past
// the body's end.
std::optional<std::string> ByteString(std::string_view body, std::size_t at, CodePageText& text) {
    if (at >= body.size()) return std::nullopt;
    const std::size_t count = std::uint8_t(body[at]);
    if (count > body.size() - at - 1) return std::nullopt;
    return text.decode(body.substr(at + 1, count));
}

}  // namespace

// FONT: height in twips (2), options (2: bit 0 bold before Excel 5.0); from Excel 3.0 a
// colour (2); from Excel 5.0 weight (2: 700 bold), escapement (2), underline, family,
// charset, reserved (1 each); then the name, its count in one byte.
void CellStyles::font(std::string_view body, CodePageText& text) {
    if (body.size() < 5) return;
    Font font;
    font.size = Le16(body, 0) / 20.0;
    std::optional<std::string> name;
    if (biff_ >= Biff::V5) {
        if (body.size() < 16) return;
        font.bold = Le16(body, 6) >= 700;
        name = biff_ == Biff::V8 ? Biff8Chars(body, 15, std::uint8_t(body[14]))
                                 : ByteString(body, 14, text);
    } else {
        font.bold = Le16(body, 2) & 0x01;
        name = ByteString(body, biff_ == Biff::V2 ? 4 : 6, text);
    }
    if (name) font.name = *name;
    fonts_.push_back(std::move(font));
    if (fonts_.size() == 4) fonts_.emplace_back();  // font index 4 is never written
}

// FORMAT: Excel 2.x and 3.0 the code alone (1-byte count); 4.0 two bytes more before it;
// from 5.0 the index (2) first, then the code, in BIFF8 a string of 2-byte count and flags.
void CellStyles::format(std::string_view body, CodePageText& text) {
    std::optional<std::string> code;
    std::uint32_t index = formatCount_++;
    switch (biff_) {
        case Biff::V2:
        case Biff::V3:
            code = ByteString(body, 0, text);
            break;
        case Biff::V4:
            code = ByteString(body, 2, text);
            break;
        case Biff::V5:
            if (body.size() >= 2) index = Le16(body, 0);
            code = ByteString(body, 2, text);
            break;
        case Biff::V8:
            if (body.size() < 4) return;
            index = Le16(body, 0);
            code = Biff8Chars(body, 4, Le16(body, 2));
            break;
    }
    if (code) formatCodes_[index] = *code;
}

// XF, each version its own layout of font and format index, alignment, fill and borders.
void CellStyles::xf(std::string_view body) {
    Xf xf;
    switch (biff_) {
        case Biff::V2:
            return;  // an Excel 2.x cell carries its format in its own attributes
        case Biff::V3:
        case Biff::V4: {
            // font, format (1 each); Excel 3.0 type and used attributes (1 each), alignment
            // (2); 4.0 type (2), alignment (1: bits 4-5 vertical), used attributes (1); then
            // fill (2: bits 0-5 pattern, 6-10 colour), borders (4: top, left, bottom, right
            // at bits 0, 8, 16, 24).
            if (body.size() < 12) return;
            xf.font = std::uint8_t(body[0]);
            xf.format = std::uint8_t(body[1]);
            xf.hAlign = std::uint8_t(body[4]) & 0x07;
            if (biff_ == Biff::V4) xf.vAlign = std::uint8_t(body[4]) >> 4 & 0x03;
            const std::uint32_t fill = Le16(body, 6), lines = Le32(body, 8);
            xf.pattern = fill & 0x3F;
            xf.fillColour = fill >> 6 & 0x1F;
            xf.borders[0] = lines >> 8 & 0x07;
            xf.borders[1] = lines >> 24 & 0x07;
            xf.borders[2] = lines & 0x07;
            xf.borders[3] = lines >> 16 & 0x07;
            break;
        }
        case Biff::V5: {
            // font, format, type (2 each), alignment (1: bits 0-2 horizontal, 4-6 vertical),
            // orientation (1), fill (4: bits 0-6 colour, 16-21 pattern, 22-24 bottom border),
            // borders (4: top, left, right at bits 0, 3, 6).
            if (body.size() < 16) return;
            xf.font = Le16(body, 0);
            xf.format = Le16(body, 2);
            xf.hAlign = std::uint8_t(body[6]) & 0x07;
            xf.vAlign = std::uint8_t(body[6]) >> 4 & 0x07;
            const std::uint32_t fill = Le32(body, 8), lines = Le32(body, 12);
            xf.fillColour = fill & 0x7F;
            xf.pattern = fill >> 16 & 0x3F;
            xf.borders[0] = lines >> 3 & 0x07;
            xf.borders[1] = lines >> 6 & 0x07;
            xf.borders[2] = lines & 0x07;
            xf.borders[3] = fill >> 22 & 0x07;
            break;
        }
        case Biff::V8: {
            // font (2), format (2), type (2), alignment (1: bits 0-2 horizontal, 4-6
            // vertical), rotation, indent, used attributes (1 each), border styles and
            // colours (4: 4 bits each left, right, top, bottom), more colours and the fill
            // pattern (4: bits 26-31), fill colours (2: bits 0-6 the pattern colour).
            if (body.size() < 20) return;
            xf.font = Le16(body, 0);
            xf.format = Le16(body, 2);
            xf.hAlign = std::uint8_t(body[6]) & 0x07;
            xf.vAlign = std::uint8_t(body[6]) >> 4 & 0x07;
            const std::uint32_t lines = Le32(body, 10);
            for (int side = 0; side < 4; ++side)
                xf.borders[side] = lines >> (4 * side) & 0x0F;
            xf.pattern = Le32(body, 14) >> 26 & 0x3F;
            xf.fillColour = Le16(body, 18) & 0x7F;
            break;
        }
    }
    xfs_.push_back(xf);
}

void CellStyles::palette(std::string_view body) {
    if (body.size() < 2) return;
    const unsigned count = Le16(body, 0);
    for (unsigned i = 0; i < count && 2 + 4 * i + 3 <= body.size(); ++i) {
        const std::size_t at = 2 + 4 * i;
        palette_[8 + i] =
            std::int32_t(std::uint8_t(body[at]) | std::uint32_t(std::uint8_t(body[at + 1])) << 8 |
                         std::uint32_t(std::uint8_t(body[at + 2])) << 16);
    }
}

const CellStyles::Style& CellStyles::style(std::uint32_t xf, sheet::Workbook& book) {
    if (xf >= xfs_.size()) return none_;
    if (styles_.size() < xfs_.size()) {
        styles_.resize(xfs_.size());
        known_.resize(xfs_.size());
    }
    if (!known_[xf]) {
        styles_[xf] = styleOf(xfs_[xf], book);
        known_[xf] = true;
    }
    return styles_[xf];
}

// Excel 2.x cell attributes: XF index and protection (1), number format (bits 0-5) and
// font (bits 6-7) (1), horizontal alignment (bits 0-2) and borders (1).
const CellStyles::Style& CellStyles::biff2Style(std::string_view attributes,
                                                sheet::Workbook& book) {
    if (attributes.size() < 3) return none_;
    const std::uint32_t key = Le16(attributes, 1);
    auto found = biff2Styles_.find(key);
    if (found != biff2Styles_.end()) return found->second;
    Xf xf;
    xf.format = std::uint8_t(attributes[1]) & 0x3F;
    xf.font = std::uint8_t(attributes[1]) >> 6;
    xf.hAlign = std::uint8_t(attributes[2]) & 0x07;
    return biff2Styles_.emplace(key, styleOf(xf, book)).first->second;
}

CellStyles::Style CellStyles::styleOf(const Xf& xf, sheet::Workbook& book) const {
    sheet::CellFormat format;
    Style style;
    if (xf.font != 0 && xf.font < fonts_.size()) {
        const Font& font = fonts_[xf.font];
        const Font& standard = fonts_.front();
        if (font.bold) format.bold = true;
        if (font.size > 0 && font.size != standard.size) format.size = font.size;
        if (!font.name.empty() && font.name != standard.name) format.fontName = font.name;
    }
    if (auto custom = formatCodes_.find(xf.format); custom != formatCodes_.end()) {
        if (custom->second != "General") format.numberFormat = custom->second;
        style.date = sheet::IsDateFormatCode(custom->second);
    } else {
        format.numberFormat = sheetfiles::BuiltinFormatCode(int(xf.format));
        style.date = sheetfiles::IsBuiltinDateFormat(int(xf.format));
    }
    switch (xf.hAlign) {
        case 1:
            format.hAlign = sheet::AlignLeft;
            break;
        case 2:
        case 6:
            format.hAlign = sheet::AlignCenter;
            break;
        case 3:
            format.hAlign = sheet::AlignRight;
            break;
        default:
            break;
    }
    if (xf.vAlign == 0) format.vAlign = sheet::AlignTop;
    if (xf.vAlign == 1) format.vAlign = sheet::AlignCenter;
    for (int side = 0; side < 4; ++side)
        format.borders[side] = LineStyleOf(xf.borders[side]);
    if (xf.pattern == 1) {
        auto custom = palette_.find(xf.fillColour);
        format.fillColor = custom != palette_.end() ? std::optional(custom->second)
                                                    : DefaultPaletteColour(xf.fillColour);
    }
    if (!format.empty()) style.format = book.formats().intern(format);
    return style;
}

}  // namespace xls
