#include "spreadsheet/xls/read/WorkbookRecords.h"

#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "spreadsheet/files/ColumnWidths.h"
#include "spreadsheet/files/CoveredCells.h"
#include "spreadsheet/files/LoadErrors.h"
#include "spreadsheet/files/ReadMemory.h"
#include "spreadsheet/files/SerialDate.h"
#include "spreadsheet/xls/RecordSink.h"
#include "spreadsheet/xls/read/CellStyles.h"
#include "spreadsheet/xls/read/ErrorCodes.h"
#include "spreadsheet/xls/read/PageSetupRecords.h"
#include "spreadsheet/xls/read/RecordIndex.h"
#include "spreadsheet/xls/read/SharedStringsReader.h"

namespace xls {

namespace {

using Style = CellStyles::Style;
using Type = sheet::CellValue::Type;

constexpr std::uint16_t Formula = 0x0006;  // also Excel 2.x's
constexpr std::uint16_t String = 0x0207;
constexpr std::uint16_t Label = 0x0204;
constexpr std::uint16_t RString = 0x00D6;
constexpr std::uint16_t MulRk = 0x00BD;
constexpr std::uint16_t MulBlank = 0x00BE;
constexpr std::uint16_t FilePass = 0x002F;
constexpr std::uint16_t Palette = 0x0092;
constexpr std::uint16_t SharedFormula = 0x04BC;
constexpr std::uint16_t ArrayFormula = 0x0221;
constexpr std::uint16_t TableFormula = 0x0236;
// The records of Excel 2.x to 4.0 that later versions number otherwise.
constexpr std::uint16_t Bof2 = 0x0009, Bof3 = 0x0209, Bof4 = 0x0409;
constexpr std::uint16_t Blank2 = 0x0001, Integer2 = 0x0002, Number2 = 0x0003, Label2 = 0x0004;
constexpr std::uint16_t BoolErr2 = 0x0005, String2 = 0x0007, ColWidth2 = 0x0024;
constexpr std::uint16_t Formula3 = 0x0206, Formula4 = 0x0406;
constexpr std::uint16_t Font3 = 0x0231, Format2 = 0x001E;
constexpr std::uint16_t Xf2 = 0x0043, Xf3 = 0x0243, Xf4 = 0x0443;
// BOUNDSHEET sheet types that hold no cells: charts and Visual Basic modules.
constexpr std::uint8_t ChartSheet = 2, ModuleSheet = 6;
// An Excel 4.0 workbook: its BOF's substream type, and the record before each sheet's
// substream, which the workbook's own substream holds.
constexpr std::uint16_t Biff4Workbook = 0x0100;
constexpr std::uint16_t SheetHeader = 0x008F;
// A BOF's substream type of a chart.
constexpr std::uint16_t ChartSubstream = 0x0020;

// An RK number: bit 1 set for a 30-bit integer, else the top 30 bits of a double; bit 0 set
// for a value divided by 100.
double RkValue(std::uint32_t rk) {
    double value;
    if (rk & 0x2) {
        value = double(std::int32_t(rk) >> 2);
    } else {
        const std::uint64_t bits = std::uint64_t(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return rk & 0x1 ? value / 100 : value;
}

bool RkIsInteger(std::uint32_t rk) {
    return (rk & 0x3) == 0x2;
}

using files::DoubleAt;

// The BIFF version of a stream's first record; nothing for a stream that does not start with
// the BOF of a version read.
std::optional<Biff> VersionOf(const RecordView& first) {
    if (first.body.size() < 4) return std::nullopt;
    const std::uint32_t version = Le16(first.body, 0);
    switch (first.type) {
        case rec::Bof:
            if (version == 0x0600) return Biff::V8;
            if (version == 0x0500) return Biff::V5;
            return std::nullopt;
        case Bof4:
            return Biff::V4;
        case Bof3:
            return Biff::V3;
        case Bof2:
            return Biff::V2;
        default:
            return std::nullopt;
    }
}

class Reader {
public:
    Reader(const RecordIndex& records, Biff biff, const std::string& path, bool whole)
        : records_(records),
          biff_(biff),
          whole_(whole),
          path_(path),
          styles_(biff),
          book_(std::make_unique<sheet::Workbook>()) {}

    std::unique_ptr<sheet::Workbook> run() {
        // The stream and its index are held while the workbook is filled.
        const sheetfiles::ReadMemoryLimit limit(
            *book_, records_.streamSize() + records_.size() * sizeof(std::uint32_t));
        if (biff_ >= Biff::V5) {
            workbook();
            // A workbook holds a worksheet at least.
            if (book_->sheetCount() == 0) damaged();
        } else if (Le16(records_[0].body, 2) == Biff4Workbook) {
            biff4Workbook();
            if (book_->sheetCount() == 0) damaged();
        } else {
            // An Excel 2.x-4.0 file is one worksheet, its formats among its records.
            startSheet(&book_->addSheet());
            for (std::size_t i = 1; i < records_.size() && !sheetDone(records_[i]); ++i) {
                if (depth_ > 0) continue;  // a substream inside the sheet's
                globalRecord(i);
                sheetRecord(records_[i]);
            }
        }
        return std::move(book_);
    }

private:
    struct Listed {
        sheet::Worksheet* sheet;  // nullptr for a chart or module, which is left out
        bool seen = false;
    };
    struct PendingString {
        int row, col;
        Style style;
    };

    [[noreturn]] void damaged() const { DamagedXls(path_); }
    [[noreturn]] void tooLarge() const {
        sheetfiles::RefuseFile(path_, "листы файла слишком велики");
    }

    // Whether the record ends the worksheet of an Excel 2.x-4.0 file, keeping count of the
    // substreams inside it.
    bool sheetDone(const RecordView& record) {
        if (record.type == rec::Bof || record.type == Bof2 || record.type == Bof3 ||
            record.type == Bof4) {
            ++depth_;
        }
        if (record.type != rec::Eof) return false;
        return depth_-- == 0;
    }

    // The globals, then the substreams their BOUNDSHEET records point at; a substream inside
    // a sheet's (an embedded chart) and one no sheet lists are passed over.
    void workbook() {
        std::size_t i = 1;
        for (; i < records_.size() && records_[i].type != rec::Eof; ++i)
            globalRecord(i);
        for (++i; i < records_.size(); ++i) {
            const RecordView record = records_[i];
            if (record.type == rec::BoundSheet) damaged();
            if (record.type == rec::Bof) {
                if (depth_++ == 0) {
                    auto found = listedAt_.find(std::uint32_t(record.offset));
                    Listed* listed = found == listedAt_.end() ? nullptr : &listed_[found->second];
                    if (listed) listed->seen = true;
                    startSheet(listed ? listed->sheet : nullptr);
                }
            } else if (record.type == rec::Eof) {
                if (depth_ > 0 && --depth_ == 0) startSheet(nullptr);
            } else if (depth_ == 1 && sheet_) {
                sheetRecord(record);
            }
        }
        for (const Listed& listed : listed_) {
            if (!listed.seen && whole_) damaged();
        }
        for (const auto& [index, rows] : titles_) {
            if (index < listed_.size() && listed_[index].sheet)
                listed_[index].sheet->setPrintTitles(rows);
        }
    }

    // An Excel 4.0 workbook: its substream holds each sheet's substream after a SHEETHEADER
    // record (the substream's size (4), the sheet's name (1-byte count, bytes)); a sheet's
    // formats are its own. Charts are left out, and so is a substream inside a sheet's.
    void biff4Workbook() {
        std::string name;
        for (std::size_t i = 1; i < records_.size(); ++i) {
            const RecordView record = records_[i];
            if (record.type == SheetHeader) {
                const std::size_t count = record.body.size() > 4 ? std::uint8_t(record.body[4]) : 0;
                name = 5 + count <= record.body.size() ? text_.decode(record.body.substr(5, count))
                                                       : std::string();
            } else if (record.type == Bof4 || record.type == rec::Bof) {
                if (depth_++ == 0) {
                    styles_ = CellStyles(biff_);
                    const bool chart =
                        record.body.size() >= 4 && Le16(record.body, 2) == ChartSubstream;
                    startSheet(chart ? nullptr : &book_->addSheet(name));
                }
            } else if (record.type == rec::Eof) {
                if (depth_ == 0) return;  // the workbook's end
                if (--depth_ == 0) startSheet(nullptr);
            } else if (depth_ == 0) {
                globalRecord(i);
            } else if (depth_ == 1 && sheet_) {
                globalRecord(i);
                sheetRecord(record);
            }
        }
    }

    void startSheet(sheet::Worksheet* sheet) {
        if (sheet_) page_.applyTo(*sheet_);
        page_ = {};
        sheet_ = sheet;
        merges_.reset();
        pending_.reset();
    }

    // The records of the globals, and of an Excel 2.x-4.0 worksheet, that say how to read the
    // cells: text encoding, date system, formats, the shared strings and the sheets.
    void globalRecord(std::size_t& i) {
        const RecordView record = records_[i];
        const std::string_view body = record.body;
        switch (record.type) {
            case FilePass:
                sheetfiles::RefuseFile(path_, "книга защищена паролем");
            case rec::CodePage:
                if (body.size() >= 2 && biff_ != Biff::V8) text_ = CodePageText(Le16(body, 0));
                break;
            case rec::DateMode:
                if (body.size() >= 2) {
                    dates_ = Le16(body, 0) == 1 ? sheetfiles::DateSystem::From1904
                                                : sheetfiles::DateSystem::From1900;
                }
                break;
            case rec::Font:
            case Font3:
                styles_.font(body, text_);
                break;
            case rec::Format:
            case Format2:
                styles_.format(body, text_);
                break;
            case rec::Xf:
            case Xf2:
            case Xf3:
            case Xf4:
                if (record.type == XfRecord()) styles_.xf(body);
                break;
            case Palette:
                styles_.palette(body);
                break;
            case rec::BoundSheet:
                if (biff_ >= Biff::V5) boundSheet(record);
                break;
            case rec::Sst:
                sharedStrings(i);
                break;
            case rec::Name:
                if (biff_ == Biff::V8) name(body);
                break;
            default:
                break;
        }
    }

    std::uint16_t XfRecord() const {
        switch (biff_) {
            case Biff::V2:
                return Xf2;
            case Biff::V3:
                return Xf3;
            case Biff::V4:
                return Xf4;
            default:
                return rec::Xf;
        }
    }

    // BOUNDSHEET: the BOF's stream offset (4), visibility (1), sheet type (1), the name
    // (1-byte count; BIFF8 flags and characters, BIFF5 bytes in the code page).
    void boundSheet(const RecordView& record) {
        const std::string_view body = record.body;
        if (body.size() < 7) return;
        if (listed_.size() >= std::size_t(sheet::Workbook::MaxSheets)) damaged();
        if (!listedAt_.emplace(Le32(body, 0), listed_.size()).second) damaged();
        const std::size_t count = std::uint8_t(body[6]);
        std::optional<std::string> name =
            biff_ == Biff::V8
                ? Biff8Chars(body, 7, count)
                : (7 + count <= body.size() ? std::optional(text_.decode(body.substr(7, count)))
                                            : std::nullopt);
        const auto type = std::uint8_t(body[5]);
        sheet::Worksheet* sheet = nullptr;
        if (type != ChartSheet && type != ModuleSheet) sheet = &book_->addSheet(name.value_or(""));
        listed_.push_back({sheet});
    }

    // The one shared-string table, the SST record and the CONTINUE records after it.
    void sharedStrings(std::size_t& i) {
        if (haveStrings_ || biff_ != Biff::V8) damaged();
        haveStrings_ = true;
        const std::size_t first = i;
        while (i + 1 < records_.size() && records_[i + 1].type == rec::Continue)
            ++i;
        std::optional<SharedStringTable> strings = ReadSharedStrings(records_, first, i + 1);
        if (!strings) damaged();
        strings_ = std::move(*strings);
    }

    // The records of a sheet's substream.
    void sheetRecord(const RecordView& record) {
        const std::uint16_t type = record.type;
        const std::string_view body = record.body;
        if (pending_ && type != String && type != String2 && type != SharedFormula &&
            type != ArrayFormula && type != TableFormula) {
            pending_.reset();
        }
        if (biff_ == Biff::V2) {
            biff2Record(type, body);
            return;
        }
        switch (type) {
            case rec::Number:
                if (body.size() >= 14) number(body, style(body), DoubleAt(body, 6), false);
                break;
            case rec::Rk:
                if (body.size() >= 10) {
                    const std::uint32_t rk = Le32(body, 6);
                    number(body, style(body), RkValue(rk), RkIsInteger(rk));
                }
                break;
            case MulRk:
                multiple(body, 6);
                break;
            case MulBlank:
                multiple(body, 2);
                break;
            case rec::Blank:
                if (body.size() >= 6) formatOnly(Le16(body, 0), Le16(body, 2), style(body));
                break;
            case rec::LabelSst:
                labelSst(body);
                break;
            case Label:
            case RString:
                label(body);
                break;
            case rec::BoolErr:
                if (body.size() >= 8) boolErr(body, style(body), 6);
                break;
            case Formula:
            case Formula3:
            case Formula4:
                if (type == FormulaRecord() && body.size() >= 14) formula(body, style(body), 6);
                break;
            case String:
                stringResult(body);
                break;
            case rec::MergedCells:
                mergedCells(body);
                break;
            case rec::ColInfo:
                columns(body);
                break;
            case rec::Row:
                if (body.size() >= 16 && (Le16(body, 12) & 0x40)) {
                    const unsigned twips = Le16(body, 6) & 0x7FFF;
                    if (twips <= 409 * 20)
                        sheet_->setRowHeight(int(Le16(body, 0)) + 1, twips / 20.0);
                }
                break;
            default:
                page_.take(type, body);
                break;
        }
    }

    std::uint16_t FormulaRecord() const {
        if (biff_ == Biff::V3) return Formula3;
        if (biff_ == Biff::V4) return Formula4;
        return Formula;
    }

    // Excel 2.x cells: row, column (2 each), the cell's attributes (3), then the value.
    void biff2Record(std::uint16_t type, std::string_view body) {
        if (body.size() < 7) {
            if (type == String2) stringResult(body);
            return;
        }
        const Style& style = styles_.biff2Style(body.substr(4, 3), *book_);
        switch (type) {
            case Blank2:
                formatOnly(Le16(body, 0), Le16(body, 2), style);
                break;
            case Integer2:
                if (body.size() >= 9) number(body, style, Le16(body, 7), true);
                break;
            case Number2:
                if (body.size() >= 15) number(body, style, DoubleAt(body, 7), false);
                break;
            case Label2: {
                const std::size_t count = std::uint8_t(body[7]);
                if (8 + count <= body.size())
                    text(body, style, text_.decode(body.substr(8, count)));
                break;
            }
            case BoolErr2:
                if (body.size() >= 9) boolErr(body, style, 7);
                break;
            case Formula:
                if (body.size() >= 15) formula(body, style, 7);
                break;
            case String2:
                stringResult(body);
                break;
            case ColWidth2:
                // COLWIDTH: first and last column (1 each), width in 1/256 of a character.
                for (unsigned col = std::uint8_t(body[0]); col <= std::uint8_t(body[1]); ++col) {
                    sheet_->setColumnWidth(
                        int(col) + 1, sheetfiles::ColumnWidthOfFileWidth(Le16(body, 2) / 256.0));
                }
                break;
            default:
                break;
        }
    }

    const Style& style(std::string_view body) { return styles_.style(Le16(body, 4), *book_); }

    // Whether the cell at `row`, `col` (from 0) lies in the grid; counts it against MaxCells.
    bool fits(std::uint32_t row, std::uint32_t col) {
        if (row >= std::uint32_t(sheet::Worksheet::MaxRows) ||
            col >= std::uint32_t(sheet::Worksheet::MaxCols)) {
            return false;
        }
        if (++cells_ > MaxCells) tooLarge();
        return true;
    }

    void formatOnly(std::uint32_t row, std::uint32_t col, const Style& style) {
        if (style.format != sheet::CellFormats::Default && fits(row, col))
            sheet_->setFormatId(int(row) + 1, int(col) + 1, style.format);
    }

    void put(std::uint32_t row, std::uint32_t col, const Style& style, Type type, double value) {
        if (!fits(row, col)) return;
        sheet_->setNumber(int(row) + 1, int(col) + 1, type, value);
        if (style.format != sheet::CellFormats::Default)
            sheet_->setFormatId(int(row) + 1, int(col) + 1, style.format);
    }

    // A number in a date format is a date where it makes one (from 0 to 31.12.9999).
    void putNumber(std::uint32_t row, std::uint32_t col, const Style& style, double value,
                   bool integer) {
        if (!std::isfinite(value)) return;
        if (style.date) {
            if (auto date = sheetfiles::DateValueFromSerial(value, dates_)) {
                put(row, col, style, Type::Date, *date);
                return;
            }
        }
        put(row, col, style, integer ? Type::Int : Type::Double, value);
    }

    void number(std::string_view body, const Style& style, double value, bool integer) {
        putNumber(Le16(body, 0), Le16(body, 2), style, value, integer);
    }

    // An empty text is no value, only the cell's format.
    void putText(std::uint32_t row, std::uint32_t col, const Style& style, std::string_view text) {
        if (text.empty()) {
            formatOnly(row, col, style);
            return;
        }
        if (!fits(row, col)) return;
        sheet_->setText(int(row) + 1, int(col) + 1, text);
        if (style.format != sheet::CellFormats::Default)
            sheet_->setFormatId(int(row) + 1, int(col) + 1, style.format);
    }

    void text(std::string_view body, const Style& style, std::string_view text) {
        putText(Le16(body, 0), Le16(body, 2), style, text);
    }

    // MULRK: row (2), first column (2), per cell the XF (2) and `step` - 2 more bytes (an RK
    // number), then the last column (2). MULBLANK the same with `step` 2.
    void multiple(std::string_view body, std::size_t step) {
        if (body.size() < 6) return;
        const std::uint32_t row = Le16(body, 0);
        std::uint32_t col = Le16(body, 2);
        for (std::size_t at = 4; at + step + 2 <= body.size(); at += step, ++col) {
            const Style& style = styles_.style(Le16(body, at), *book_);
            if (step == 2) {
                formatOnly(row, col, style);
            } else {
                const std::uint32_t rk = Le32(body, at + 2);
                putNumber(row, col, style, RkValue(rk), RkIsInteger(rk));
            }
        }
    }

    // LABELSST: row, column, XF (2 each), the shared string's index (4).
    void labelSst(std::string_view body) {
        if (body.size() < 10) return;
        const std::uint32_t index = Le32(body, 6);
        if (index >= strings_.size()) damaged();
        const std::string_view shared = strings_.text(index);
        referredText_ += shared.size();
        if (referredText_ > MaxReferredText) tooLarge();
        text(body, style(body), shared);
    }

    // LABEL, RSTRING: row, column, XF (2 each), characters (2), then BIFF8 flags and
    // characters, or the bytes of an older text; RSTRING's formatting runs after them.
    void label(std::string_view body) {
        if (body.size() < 8) return;
        const std::size_t count = Le16(body, 6);
        if (biff_ == Biff::V8) {
            if (auto chars = Biff8Chars(body, 8, count)) text(body, style(body), *chars);
        } else if (8 + count <= body.size()) {
            text(body, style(body), text_.decode(body.substr(8, count)));
        }
    }

    // BOOLERR: the value (1) at `at`, then 0 for a boolean or 1 for an error code.
    void boolErr(std::string_view body, const Style& style, std::size_t at) {
        const auto value = std::uint8_t(body[at]);
        if (body[at + 1] == 0) {
            put(Le16(body, 0), Le16(body, 2), style, Type::Bool, value != 0);
        } else if (const char* error = ErrorText(value)) {
            text(body, style, error);
        }
    }

    // FORMULA: the cell, then the result (8) at `at`. A result whose last two bytes are
    // 0xFFFF is no number: its first byte says text (0, in the STRING record that follows),
    // boolean (1), error (2) or empty text (3), the third byte the boolean or the error code.
    void formula(std::string_view body, const Style& style, std::size_t at) {
        const std::uint32_t row = Le16(body, 0), col = Le16(body, 2);
        if (Le16(body, at + 6) != 0xFFFF) {
            putNumber(row, col, style, DoubleAt(body, at), false);
            return;
        }
        const auto value = std::uint8_t(body[at + 2]);
        switch (std::uint8_t(body[at])) {
            case 0:
                pending_ = PendingString{int(row), int(col), style};
                break;
            case 1:
                put(row, col, style, Type::Bool, value != 0);
                break;
            case 2:
                if (const char* error = ErrorText(value)) putText(row, col, style, error);
                break;
            default:
                formatOnly(row, col, style);
                break;
        }
    }

    // STRING, a formula's text result: BIFF8 characters (2), flags and characters; Excel 3.0
    // to 95 characters (2) and bytes; Excel 2.x characters (1) and bytes.
    void stringResult(std::string_view body) {
        if (!pending_) return;
        const PendingString cell = *pending_;
        pending_.reset();
        std::optional<std::string> chars;
        if (biff_ == Biff::V8) {
            if (body.size() >= 3) chars = Biff8Chars(body, 2, Le16(body, 0));
        } else {
            const std::size_t countSize = biff_ == Biff::V2 ? 1 : 2;
            if (body.size() >= countSize) {
                const std::size_t count =
                    countSize == 1 ? std::uint8_t(body[0]) : std::size_t(Le16(body, 0));
                if (countSize + count <= body.size())
                    chars = text_.decode(body.substr(countSize, count));
            }
        }
        if (chars) putText(std::uint32_t(cell.row), std::uint32_t(cell.col), cell.style, *chars);
    }

    // MERGEDCELLS: count (2), then first and last row, first and last column (2 each) of
    // each range. A range that overlaps one before it is left out.
    void mergedCells(std::string_view body) {
        if (!merges_) merges_.emplace();
        for (std::size_t at = 2; at + 8 <= body.size(); at += 8) {
            const sheet::CellRange range{int(Le16(body, at)) + 1, int(Le16(body, at + 4)) + 1,
                                         int(Le16(body, at + 2)) + 1, int(Le16(body, at + 6)) + 1};
            if (!sheet::Worksheet::isCell(range.row1, range.col1) ||
                !sheet::Worksheet::isCell(range.row2, range.col2) || range.row1 > range.row2 ||
                range.col1 > range.col2 || (range.row1 == range.row2 && range.col1 == range.col2)) {
                continue;
            }
            if (merges_->overlaps(range)) continue;
            merges_->take(range);
            sheet_->addMerge(range);
        }
    }

    // COLINFO: first and last column, width in 1/256 of a character with the padding (2 each),
    // XF (2), options (2: bit 0 hidden). A run to the sheet's last column gives the width of
    // the columns no other run sets, the sheet's default.
    void columns(std::string_view body) {
        if (body.size() < 10) return;
        const unsigned first = Le16(body, 0), last = Le16(body, 2);
        if (last >= 255 && first < last) return;
        const bool hidden = Le16(body, 8) & 0x01;
        const double width = hidden ? 0 : sheetfiles::ColumnWidthOfFileWidth(Le16(body, 4) / 256.0);
        for (unsigned col = first; col <= last && col < 256; ++col)
            sheet_->setColumnWidth(int(col) + 1, width);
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
        const std::optional<std::string> name = Biff8Chars(body, 14, length);
        if (sheet == 0 || !name ||
            (*name != "\x07" && *name != "_xlnm.Print_Titles" && *name != "Print_Titles")) {
            return;
        }
        const std::size_t unit = std::uint8_t(body[14]) & 0x01 ? 2 : 1;
        const std::size_t formulaAt = std::min(body.size(), 15 + length * unit);
        const std::string_view tokens = body.substr(formulaAt, formulaSize);
        for (std::size_t at = 0; at + 11 <= tokens.size(); ++at) {
            const auto token = std::uint8_t(tokens[at]);
            if (token != 0x3B && token != 0x5B && token != 0x7B) continue;
            const unsigned firstRow = Le16(tokens, at + 3), lastRow = Le16(tokens, at + 5);
            const unsigned firstCol = Le16(tokens, at + 7) & 0x3FFF;
            const unsigned lastCol = Le16(tokens, at + 9) & 0x3FFF;
            if (firstCol == 0 && lastCol >= 255 && firstRow <= lastRow) {
                titles_[sheet - 1] = sheet::RowSpan{int(firstRow) + 1, int(lastRow) + 1};
                return;
            }
            at += 10;
        }
    }

    const RecordIndex& records_;
    Biff biff_;
    bool whole_;
    const std::string& path_;
    CellStyles styles_;
    CodePageText text_;
    sheetfiles::DateSystem dates_ = sheetfiles::DateSystem::From1900;
    std::unique_ptr<sheet::Workbook> book_;
    std::vector<Listed> listed_;                               // in the BOUNDSHEET order
    std::unordered_map<std::uint32_t, std::size_t> listedAt_;  // BOF offset -> listed_ index
    std::map<std::size_t, sheet::RowSpan> titles_;             // listed_ index -> rows
    bool haveStrings_ = false;
    SharedStringTable strings_;
    int depth_ = 0;
    sheet::Worksheet* sheet_ = nullptr;
    std::optional<sheetfiles::CoveredCells> merges_;
    PageSetupRecords page_;
    std::optional<PendingString> pending_;
    double cells_ = 0;
    std::size_t referredText_ = 0;
};

}  // namespace

void DamagedXls(const std::string& path) {
    sheetfiles::RefuseFile(path, "файл не является книгой Excel или повреждён");
}

std::unique_ptr<sheet::Workbook> ReadWorkbookRecords(std::string_view stream,
                                                     const std::string& path, bool whole) {
    if (!whole) stream = WholeRecords(stream);
    const std::optional<RecordIndex> records = RecordIndex::Of(stream);
    if (!records || records->size() == 0) DamagedXls(path);
    for (std::size_t i = 0; i < records->size(); ++i) {
        if ((*records)[i].body.size() > RecordSink::MaxBody) DamagedXls(path);
    }
    const std::optional<Biff> biff = VersionOf((*records)[0]);
    if (!biff) DamagedXls(path);
    return Reader(*records, *biff, path, whole).run();
}

}  // namespace xls
