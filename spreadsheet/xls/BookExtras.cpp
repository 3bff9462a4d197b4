/*
 * Walks an Excel workbook stream once, record by record. The records ahead of the sheets fill
 * lookup tables: sheet offsets, fonts, format codes, XFs, palette colours and print titles. A BOF
 * at a known sheet offset then makes that sheet current, and the cell, merge and size records
 * after it go to its entry. Cells are noted with their XF numbers, which the closing step turns
 * into formats once the tables are complete. Whether a formula's number is a date is decided on
 * the spot, so FORMAT and XF records must come before the cells.
 */
#include "spreadsheet/xls/BookExtras.h"

#include <QString>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

#include "spreadsheet/files/BuiltinFormats.h"
#include "spreadsheet/files/ColumnWidths.h"
#include "spreadsheet/model/FormatCode.h"
#include "spreadsheet/xls/ErrorCodes.h"
#include "spreadsheet/xls/Palette.h"
#include "spreadsheet/xls/RecordReader.h"
#include "spreadsheet/xls/RecordSink.h"

namespace xls {

namespace {

// Record types matched here besides the ones that rec:: names.
constexpr std::uint16_t Formula = 0x0006;
constexpr std::uint16_t String = 0x0207;
constexpr std::uint16_t Label = 0x0204;
constexpr std::uint16_t MulRk = 0x00BD;
constexpr std::uint16_t MulBlank = 0x00BE;
constexpr std::uint16_t Name = 0x0018;
constexpr std::uint16_t Palette = 0x0092;

// The characters of a BIFF8 string whose flags byte is at `at` in the body, as UTF-8; nothing
// when they run past its end.
std::optional<std::string> Chars(std::string_view body, std::size_t at, std::size_t count) {
    if (at >= body.size()) return std::nullopt;
    const auto flags = std::uint8_t(body[at]);
    // Bit 0 tells two-byte characters from one-byte ones, so `count` is in characters and not
    // bytes: 5 characters take 10 bytes with the bit set and 5 without.
    const std::size_t unit = flags & 0x01 ? 2 : 1;
    // The optional counts for rich text runs (2 bytes) and phonetic data (4 bytes) stand between
    // the flags and the characters. With both bits set the text starts at `at` + 7, with neither
    // at `at` + 1.
    const std::size_t start = at + 1 + (flags & 0x08 ? 2 : 0) + (flags & 0x04 ? 4 : 0);
    if (start + count * unit > body.size()) return std::nullopt;
    std::u16string text;
    for (std::size_t i = 0; i < count; ++i) {
        // A one-byte character is the low half of a UTF-16 unit whose high half is zero. The cast
        // to unsigned keeps 0xE9 as U+00E9; a signed char would extend to 0xFFE9.
        text += unit == 2 ? char16_t(Le16(body, start + 2 * i))
                          : char16_t(std::uint8_t(body[start + i]));
    }
    return QString::fromUtf16(text.data(), qsizetype(text.size())).toStdString();
}

// An XF's border style (4 bits) as the automation line style.
int LineStyleOf(unsigned code) {
    // Several codes share a result, 3 and 8 for instance, so the difference between them is not
    // kept. A code without a case of its own, such as 1, 2, 5 or 7, becomes 1.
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

// A font as far as cell formats need it. Size 0 and an empty name mean unknown, and cellFormat
// then leaves that property unset.
struct Font {
    std::string name;
    double size = 0;
    bool bold = false;
};

// The raw fields of an XF record, kept undecoded until finish. `borders` runs left, right, top,
// bottom; the `vAlign` default of 2 is one cellFormat sets nothing for.
struct Xf {
    std::uint32_t font = 0, format = 0;
    unsigned hAlign = 0, vAlign = 2;
    unsigned borders[4] = {};
    unsigned pattern = 0, fillColour = 0;
};

// Holds the state of one pass over one stream: record is called for the records in stream order,
// then finish once, and `book` is complete only after that.
class Walker {
public:
    explicit Walker(sheetfiles::DateSystem dates) : dates_(dates) {}

    BookExtras book;

    void record(const RecordView& record) {
        const std::string_view body = record.body;
        // The first record settles the format for the whole stream. Unless it is a BOF with
        // version 0x0600, every record, this one included, is ignored and `book` ends up with no
        // sheets and just the empty format.
        if (first_) {
            first_ = false;
            biff8_ = record.type == rec::Bof && body.size() >= 2 && Le16(body, 0) == 0x0600;
        }
        if (!biff8_) return;
        if (record.type != String) pendingString_ = false;
        switch (record.type) {
            case rec::Bof:
                bof(record.offset);
                break;
            case rec::BoundSheet:
                // The first four bytes are the stream offset of the sheet's BOF, which bof looks
                // up later. The count gives the sheet its index, so the order of these records is
                // the order of BookExtras::sheets.
                if (body.size() >= 4) sheetAt_.emplace(Le32(body, 0), sheetCount_++);
                break;
            case rec::Font:
                font(body);
                break;
            case rec::Format:
                if (body.size() >= 4) {
                    if (auto code = Chars(body, 4, Le16(body, 2)))
                        formatCodes_[Le16(body, 0)] = *code;
                }
                break;
            case rec::Xf:
                xf(body);
                break;
            case Palette:
                palette(body);
                break;
            case Name:
                name(body);
                break;
            default:
                // Without a current sheet the record is dropped. This check is what lets
                // sheetRecord and its helpers use `sheet_` and `cells_[sheetIndex_]` unchecked.
                if (sheet_) sheetRecord(record.type, body);
                break;
        }
    }

    void finish() {
        // Covers sheets whose BOF never came: they still get an entry, an empty one. Resizing may
        // move the entries and leave `sheet_` dangling, so no record may be handled after this.
        book.sheets.resize(sheetCount_);
        for (const auto& [index, rows] : titles_) {
            if (index < book.sheets.size()) book.sheets[index].printTitles = rows;
        }
        // Index 0 is taken by the empty format, so a 0 in `formatOfXf_` can mean that the XF sets
        // nothing. If XFs 0 and 1 are empty and XF 2 is bold, the map is 0, 0, 1. Equal formats
        // from different XFs are not merged.
        book.formats.assign(1, sheet::CellFormat());
        formatOfXf_.assign(xfs_.size(), 0);
        for (std::size_t i = 0; i < xfs_.size(); ++i) {
            const sheet::CellFormat format = cellFormat(xfs_[i]);
            if (format.empty()) continue;
            formatOfXf_[i] = std::uint32_t(book.formats.size());
            book.formats.push_back(format);
        }
        for (std::size_t s = 0; s < cells_.size() && s < book.sheets.size(); ++s) {
            for (const Cell& cell : cells_[s]) {
                // Skips cells whose XF number is beyond the table as well as those with the empty
                // format, so a plain cell costs no entry.
                if (cell.xf >= formatOfXf_.size() || formatOfXf_[cell.xf] == 0) continue;
                book.sheets[s].formats.push_back({cell.row, cell.col, formatOfXf_[cell.xf]});
            }
        }
    }

private:
    // A cell waiting for finish: row and column already count from 1, while `xf` is the number as
    // the file gives it, not yet checked against the table.
    struct Cell {
        int row, col;
        std::uint32_t xf;
    };

    void bof(std::size_t offset) {
        auto found = sheetAt_.find(std::uint32_t(offset));
        sheet_ = nullptr;
        if (found == sheetAt_.end()) return;
        // Both vectors grow before `sheet_` is pointed into one of them, as growing could move the
        // entries. The BOUNDSHEET records come ahead of the sheets, so the first sheet found sizes
        // them for all.
        if (book.sheets.size() < sheetCount_) book.sheets.resize(sheetCount_);
        if (cells_.size() < sheetCount_) cells_.resize(sheetCount_);
        sheetIndex_ = found->second;
        sheet_ = &book.sheets[sheetIndex_];
    }

    void cell(std::string_view body, std::size_t at) {
        if (body.size() < at + 6) return;
        cells_[sheetIndex_].push_back(
            {int(Le16(body, at)) + 1, int(Le16(body, at + 2)) + 1, Le16(body, at + 4)});
    }

    void sheetRecord(std::uint16_t type, std::string_view body) {
        switch (type) {
            case rec::Number:
            case rec::Rk:
            case rec::LabelSst:
            case Label:
            case rec::BoolErr:
            case rec::Blank:
                cell(body, 0);
                break;
            case MulRk:
            case MulBlank:
                // The step is the size of one cell's data: an XF and a 4-byte RK number, or the XF
                // alone.
                multiple(body, type == MulRk ? 6 : 2);
                break;
            case Formula:
                formula(body);
                break;
            case String:
                if (pendingString_ && body.size() >= 3) {
                    auto text = Chars(body, 2, Le16(body, 0));
                    if (text && !text->empty()) {
                        sheet_->formulas.push_back(
                            {pendingRow_, pendingCol_, sheet::CellValue::Text(std::move(*text))});
                    }
                }
                pendingString_ = false;
                break;
            case rec::MergedCells:
                // Skips the leading 2-byte count and lets the body's size limit the loop, so a
                // cut-off last area is left out. The file gives first row, last row, first column,
                // last column, while the range takes both firsts and then both lasts: 0, 2, 1, 3
                // becomes {1, 2, 3, 4}.
                for (std::size_t at = 2; at + 8 <= body.size(); at += 8) {
                    sheet_->merges.push_back({int(Le16(body, at)) + 1, int(Le16(body, at + 4)) + 1,
                                              int(Le16(body, at + 2)) + 1,
                                              int(Le16(body, at + 6)) + 1});
                }
                break;
            case rec::ColInfo:
                columns(body);
                break;
            case rec::Row:
                // Bit 0x40 marks a height that was set explicitly; other rows get no entry. The
                // height is in twips, twentieths of a point, so 300 gives 15 points.
                if (body.size() >= 16 && (Le16(body, 12) & 0x40)) {
                    const unsigned twips = Le16(body, 6) & 0x7FFF;
                    sheet_->rowHeights[int(Le16(body, 0)) + 1] = twips / 20.0;
                }
                break;
            default:
                break;
        }
    }

    // MULRK: row (2), first column (2), per cell the XF (2) and `step` - 2 more bytes, then
    // the last column (2). MULBLANK the same with `step` 2.
    void multiple(std::string_view body, std::size_t step) {
        if (body.size() < 6) return;
        const int row = int(Le16(body, 0)) + 1;
        int col = int(Le16(body, 2)) + 1;
        // The extra 2 bytes in the condition keep the trailing last-column field from being read
        // as a cell. A MULBLANK of 12 bytes has cells at 4, 6 and 8 and stops at 10.
        for (std::size_t at = 4; at + step + 2 <= body.size(); at += step, ++col) {
            cells_[sheetIndex_].push_back({row, col, Le16(body, at)});
        }
    }

    // FORMULA: row, column, XF (2 each), the result (8), flags (2), chn (4), the parsed
    // formula. A result whose last two bytes are 0xFFFF is no number: its first byte says
    // text (0, in the STRING record that follows), boolean (1), error (2) or empty text (3),
    // the third byte the boolean or the error code.
    void formula(std::string_view body) {
        if (body.size() < 14) return;
        // Notes the cell's XF before the result is looked at, so its format survives even when the
        // result is left out by one of the returns below.
        cell(body, 0);
        const int row = int(Le16(body, 0)) + 1, col = int(Le16(body, 2)) + 1;
        sheet::CellValue value;
        if (Le16(body, 12) == 0xFFFF) {
            switch (std::uint8_t(body[6])) {
                case 0:
                    // The text is not in this record. The position is kept so that the String case
                    // of sheetRecord can add the entry.
                    pendingString_ = true;
                    pendingRow_ = row;
                    pendingCol_ = col;
                    return;
                case 1:
                    value = sheet::CellValue::Bool(body[8] != 0);
                    break;
                case 2:
                    if (const char* error = ErrorText(std::uint8_t(body[8]))) {
                        value = sheet::CellValue::Text(error);
                    }
                    break;
                default:
                    return;
            }
        } else {
            double number;
            // The result starts at byte 6, which need not be aligned for a double, hence the copy
            // instead of a cast.
            std::memcpy(&number, body.data() + 6, sizeof number);
            if (!std::isfinite(number)) return;
            value = sheet::CellValue::Double(number);
            if (isDateXf(Le16(body, 4))) {
                // When the serial number cannot be turned into a date, the plain number set above
                // stays.
                if (auto date = sheetfiles::DateValueFromSerial(number, dates_)) {
                    value = sheet::CellValue::Date(*date);
                }
            }
        }
        sheet_->formulas.push_back({row, col, value});
    }

    bool isDateXf(std::uint32_t xf) const {
        if (xf >= xfs_.size()) return false;
        const std::uint32_t format = xfs_[xf].format;
        auto custom = formatCodes_.find(format);
        // A code from the file's own FORMAT record wins over the built-in meaning of the same
        // number, the same precedence cellFormat uses.
        if (custom != formatCodes_.end()) return sheet::IsDateFormatCode(custom->second);
        return sheetfiles::IsBuiltinDateFormat(int(format));
    }

    // COLINFO: first and last column, width in 1/256 of a character with the padding (2 each),
    // XF (2), options (2: bit 0 hidden). A run to the sheet's last column gives the width of
    // the columns no other run sets, the sheet's default.
    void columns(std::string_view body) {
        if (body.size() < 10) return;
        const unsigned first = Le16(body, 0), last = Le16(body, 2);
        // A run of several columns reaching the last one, such as 3 to 255, is the default width
        // and is skipped. A record for column 255 alone is still taken as that column's own.
        if (last >= 255 && first < last) return;
        const bool hidden = Le16(body, 8) & 0x01;
        // A hidden column is reported as width 0. Otherwise a stored 2560 is 10 characters with
        // the padding, which the conversion takes into account.
        const double width = hidden ? 0 : sheetfiles::ColumnWidthOfFileWidth(Le16(body, 4) / 256.0);
        for (unsigned col = first; col <= last && col < 256; ++col) {
            sheet_->columnWidths[int(col) + 1] = width;
        }
    }

    // FONT: height in twips (2), options (2), colour (2), weight (2: 700 bold), escapement
    // (2), underline, family, charset, reserved (1 each), name (1-byte count, flags, chars).
    void font(std::string_view body) {
        if (body.size() < 16) return;
        Font font;
        font.size = Le16(body, 0) / 20.0;
        font.bold = Le16(body, 6) >= 700;
        // A name that cannot be read stays empty but the font is still added, since XFs refer to
        // fonts by position.
        if (auto name = Chars(body, 15, std::uint8_t(body[14]))) font.name = *name;
        fonts_.push_back(std::move(font));
        // The filler keeps positions equal to file indexes: the first four records are fonts 0 to
        // 3, and the fifth lands at index 5.
        if (fonts_.size() == 4) fonts_.emplace_back();  // font index 4 is never written
    }

    // XF: font (2), format (2), type (2), alignment (1: bits 0-2 horizontal, 4-6 vertical),
    // rotation, indent, used attributes (1 each), border styles and colours (4: 4 bits each
    // left, right, top, bottom), more colours and the fill pattern (4: bits 26-31), fill
    // colours (2: bits 0-6 the pattern colour).
    void xf(std::string_view body) {
        if (body.size() < 20) return;
        Xf xf;
        xf.font = Le16(body, 0);
        xf.format = Le16(body, 2);
        xf.hAlign = std::uint8_t(body[6]) & 0x07;
        xf.vAlign = std::uint8_t(body[6]) >> 4 & 0x07;
        const std::uint32_t lines = Le32(body, 10);
        for (int side = 0; side < 4; ++side)
            xf.borders[side] = lines >> (4 * side) & 0x0F;
        xf.pattern = Le32(body, 14) >> 26 & 0x3F;
        xf.fillColour = Le16(body, 18) & 0x7F;
        xfs_.push_back(xf);
    }

    void palette(std::string_view body) {
        if (body.size() < 2) return;
        const unsigned count = Le16(body, 0);
        for (unsigned i = 0; i < count && 2 + 4 * i + 3 <= body.size(); ++i) {
            const std::size_t at = 2 + 4 * i;
            // Colour numbers in XFs start the file's palette at 8, so entry 0 is colour 8. Red
            // goes in the lowest byte: the bytes FF 80 00 become 0x0080FF. The fourth byte of an
            // entry is not used.
            palette_[8 + i] = std::int32_t(std::uint8_t(body[at]) |
                                           std::uint32_t(std::uint8_t(body[at + 1])) << 8 |
                                           std::uint32_t(std::uint8_t(body[at + 2])) << 16);
        }
    }

    // NAME: options (2), key (1), name length (1), formula size (2), reserved (2), sheet (2,
    // from 1; 0 for the workbook), reserved (4), the name (flags and characters; a built-in
    // name is its one code, 7 for Print_Titles, which some writers spell out instead), the
    // formula. Print_Titles holds 3-D areas of whole rows (tArea3d: token, ixti (2), first and
    // last row (2 each), first and last column (2 each)).
    void name(std::string_view body) {
        if (body.size() < 15) return;
        const std::size_t length = std::uint8_t(body[3]);
        const std::size_t formulaSize = Le16(body, 4);
        const unsigned sheet = Le16(body, 8);
        const std::optional<std::string> name = Chars(body, 14, length);
        if (sheet == 0 || !name ||
            (*name != "\x07" && *name != "_xlnm.Print_Titles" && *name != "Print_Titles")) {
            return;
        }
        const std::size_t unit = std::uint8_t(body[14]) & 0x01 ? 2 : 1;
        // Capped at the body's size, because substr throws when its start lies past the end. A
        // formula cut short just gives fewer bytes to scan.
        const std::size_t formulaAt = std::min(body.size(), 15 + length * unit);
        const std::string_view tokens = body.substr(formulaAt, formulaSize);
        for (std::size_t at = 0; at + 11 <= tokens.size(); ++at) {
            const auto token = std::uint8_t(tokens[at]);
            // The three codes are the reference, value and array classes of the same area token.
            // Other bytes are stepped over one at a time.
            if (token != 0x3B && token != 0x5B && token != 0x7B) continue;
            const unsigned firstRow = Le16(tokens, at + 3), lastRow = Le16(tokens, at + 5);
            // The top two bits of a column field are the relative-reference flags and are masked
            // off before comparing.
            const unsigned firstCol = Le16(tokens, at + 7) & 0x3FFF;
            const unsigned lastCol = Le16(tokens, at + 9) & 0x3FFF;
            // Whole rows span columns 0 to 255. Title columns, say 0 to 1, fail this test and the
            // scan goes on to the next area, so a name holding both still yields its rows.
            if (firstCol == 0 && lastCol >= 255 && firstRow <= lastRow) {
                titles_[sheet - 1] = sheet::RowSpan{int(firstRow) + 1, int(lastRow) + 1};
                return;
            }
            // With the loop's own increment this moves past the 11 bytes of the area just
            // examined.
            at += 10;
        }
    }

    sheet::CellFormat cellFormat(const Xf& xf) const {
        sheet::CellFormat format;
        // Font 0 is the workbook's standard font, so a cell using it sets nothing. For another
        // font only what differs counts: the same name at 12 points instead of 10 sets just the
        // size.
        if (xf.font != 0 && xf.font < fonts_.size() && !fonts_.empty()) {
            const Font& font = fonts_[xf.font];
            const Font& standard = fonts_.front();
            if (font.bold) format.bold = true;
            if (font.size > 0 && font.size != standard.size) format.size = font.size;
            if (!font.name.empty() && font.name != standard.name) format.fontName = font.name;
        }
        if (auto custom = formatCodes_.find(xf.format); custom != formatCodes_.end()) {
            // "General" leaves the number format unset, so an XF that has nothing else remains
            // empty and maps to format 0.
            if (custom->second != "General") format.numberFormat = custom->second;
        } else {
            format.numberFormat = sheetfiles::BuiltinFormatCode(int(xf.format));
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
        // Only a solid fill, pattern 1, becomes a fill colour; cells with other patterns get none.
        // The file's palette is asked first, then the default one.
        if (xf.pattern == 1) {
            auto custom = palette_.find(xf.fillColour);
            format.fillColor = custom != palette_.end() ? std::optional(custom->second)
                                                        : DefaultPaletteColour(xf.fillColour);
        }
        return format;
    }

    sheetfiles::DateSystem dates_;
    bool first_ = true;
    bool biff8_ = false;
    std::unordered_map<std::uint32_t, std::uint32_t> sheetAt_;
    std::uint32_t sheetCount_ = 0;
    // The current sheet's entry in `book.sheets`, or null while records belong to no listed sheet;
    // `sheetIndex_` has meaning only when this is set.
    SheetExtras* sheet_ = nullptr;
    std::uint32_t sheetIndex_ = 0;
    std::vector<std::vector<Cell>> cells_;
    bool pendingString_ = false;
    int pendingRow_ = 0, pendingCol_ = 0;
    std::vector<Font> fonts_;
    std::map<std::uint32_t, std::string> formatCodes_;
    std::vector<Xf> xfs_;
    std::vector<std::uint32_t> formatOfXf_;
    std::map<unsigned, std::int32_t> palette_;
    // Print titles by sheet index from 0. They wait here because a NAME record can come before
    // `book.sheets` has been sized.
    std::map<std::uint32_t, sheet::RowSpan> titles_;
};

}  // namespace

BookExtras ReadBookExtras(std::string_view stream, sheetfiles::DateSystem dates) {
    Walker walker(dates);
    ForEachRecord(stream, [&](const RecordView& record) { walker.record(record); });
    walker.finish();
    // The move has to be spelled out: `book` is a member of a local object, so returning it
    // plainly would copy it.
    return std::move(walker.book);
}

}  // namespace xls
