#include "spreadsheet/xls/WorkbookScan.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "spreadsheet/xls/ErrorCodes.h"
#include "spreadsheet/xls/RecordReader.h"
#include "spreadsheet/xls/RecordSink.h"

namespace xls {

namespace {

constexpr std::uint16_t Label = 0x0204;
constexpr std::uint16_t MulRk = 0x00BD;
constexpr std::uint16_t FilePass = 0x002F;
constexpr double LastDate = 2958465;  // 31 December 9999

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

// A BIFF8 string of `count` characters whose option flags byte is at `flags`: whether its
// characters end within the body, and whether the letters of its characters make a date
// format as freexl decides (y and m, or m and d, in either case; time formats cost freexl
// nothing).
struct StringCheck {
    bool fits;
    bool dateCode;
};

StringCheck CheckString(std::string_view body, std::size_t flagsAt, std::size_t count) {
    if (flagsAt >= body.size()) return {false, false};
    const auto flags = std::uint8_t(body[flagsAt]);
    const std::size_t unit = flags & 0x01 ? 2 : 1;
    const std::size_t start = flagsAt + 1 + (flags & 0x08 ? 2 : 0) + (flags & 0x04 ? 4 : 0);
    if (start + count * unit > body.size()) return {false, false};
    bool y = false, m = false, d = false;
    for (std::size_t at = start; at < start + count * unit; at += unit) {
        if (unit == 2 && body[at + 1] != 0) continue;
        switch (body[at] | 0x20) {
            case 'y':
                y = true;
                break;
            case 'm':
                m = true;
                break;
            case 'd':
                d = true;
                break;
            default:
                break;
        }
    }
    return {true, (y && m) || (m && d)};
}

// The built-in date formats 14 to 17 and the date-time format 22.
bool IsBuiltInDateFormat(std::uint32_t format) {
    return (format >= 14 && format <= 17) || format == 22;
}

class Scanner {
public:
    WorkbookScan scan;

    void record(const RecordView& record) {
        const std::string_view body = record.body;
        if (first_) {
            first_ = false;
            const std::uint32_t version = body.size() >= 2 ? Le16(body, 0) : 0;
            biff8_ = version == 0x0600;
            if (record.type != rec::Bof || (version != 0x0600 && version != 0x0500)) {
                scan.damaged = true;
            }
        }
        switch (record.type) {
            case rec::Bof:
                bof(record.offset);
                break;
            case rec::Eof:
                endSubstream();
                break;
            case FilePass:
                scan.encrypted = true;
                break;
            case rec::BoundSheet:
                // Sheets are listed among the globals only, each at a BOF of its own: freexl
                // loses track of a sheet listed otherwise.
                if (globalsDone_) scan.damaged = true;
                if (body.size() >= 4 && !sheetAt_.emplace(Le32(body, 0), sheetCount_++).second) {
                    scan.damaged = true;
                }
                break;
            case rec::Dimensions:
                dimensions(body);
                break;
            case rec::Format:
                format(body);
                break;
            case rec::Xf:
                if (body.size() >= 4) xfFormats_.push_back(Le16(body, 2));
                break;
            case rec::Number:
                if (body.size() >= 14) {
                    double value;
                    std::memcpy(&value, body.data() + 6, sizeof value);
                    number(Le16(body, 4), value);
                }
                cell(body, 0);
                break;
            case rec::Rk:
                if (body.size() >= 10) number(Le16(body, 4), RkValue(Le32(body, 6)));
                cell(body, 0);
                break;
            case MulRk:
                for (std::size_t off = 4; off + 6 < body.size(); off += 6) {
                    number(Le16(body, off), RkValue(Le32(body, off + 2)));
                }
                cell(body, body.size() >= 6 ? (body.size() - 6) / 6 : 0);
                break;
            case rec::BoolErr:
                if (inSheet_ && body.size() >= 8) boolErr(body);
                cell(body, 0);
                break;
            case Label:
                label(body);
                break;
            case rec::LabelSst:
                cell(body, 0);
                break;
            default:
                break;
        }
    }

    void finish() {
        endSubstream();
        if (sheetsSeen_.size() != sheetCount_) scan.damaged = true;
    }

private:
    void bof(std::size_t offset) {
        endSubstream();
        auto found = sheetAt_.find(std::uint32_t(offset));
        inSheet_ = found != sheetAt_.end();
        if (inSheet_) {
            sheet_ = found->second;
            sheetsSeen_.insert(sheet_);
        }
    }

    // freexl keeps a grid of the DIMENSIONS of each sheet, or of the extent of its cells.
    void endSubstream() {
        if (hasDimensions_) {
            scan.cellArea += dimensionArea_;
        } else if (maxRow_ >= 0) {
            scan.cellArea += (maxRow_ + 1.0) * (maxCol_ + 1.0);
        }
        hasDimensions_ = false;
        dimensionArea_ = 0;
        maxRow_ = maxCol_ = -1;
    }

    void dimensions(std::string_view body) {
        if (biff8_ && body.size() >= 12) {
            dimensionArea_ = double(Le32(body, 4)) * Le16(body, 10);
        } else if (!biff8_ && body.size() >= 8) {
            dimensionArea_ = double(Le16(body, 2)) * Le16(body, 6);
        }
        hasDimensions_ = true;
    }

    void cell(std::string_view body, std::size_t extraCols) {
        if (body.size() < 4) return;
        maxRow_ = std::max<double>(maxRow_, Le16(body, 0));
        maxCol_ = std::max<double>(maxCol_, Le16(body, 2) + double(extraCols));
    }

    // FORMAT: index (2), then the code: BIFF8 characters (2), flags (1), characters.
    void format(std::string_view body) {
        if (!biff8_ || body.size() < 4) return;
        const StringCheck check = CheckString(body, 4, Le16(body, 2));
        if (!check.fits) scan.damaged = true;
        if (check.dateCode) dateFormats_.insert(Le16(body, 0));
    }

    // LABEL: row, column, XF (2 each), characters (2), then BIFF8 flags (1) and characters,
    // or the bytes of a BIFF5 text.
    void label(std::string_view body) {
        cell(body, 0);
        if (body.size() < 8) return;
        const std::size_t count = Le16(body, 6);
        const bool fits = biff8_ ? CheckString(body, 8, count).fits : 8 + count <= body.size();
        if (!fits) scan.damaged = true;
    }

    void number(std::uint32_t xf, double value) {
        if (xf >= xfFormats_.size()) return;
        const std::uint32_t format = xfFormats_[xf];
        if (!IsBuiltInDateFormat(format) && !dateFormats_.count(format)) return;
        if (!(value <= LastDate)) {
            scan.dateOutOfRange = true;
        } else if (value > 0) {
            scan.dateDays += std::floor(value);
        }
    }

    void boolErr(std::string_view body) {
        const std::uint64_t key = CellKey(sheet_, Le16(body, 0), Le16(body, 2));
        const auto value = std::uint8_t(body[6]);
        if (body[7] == 0) {
            scan.boolErr.addBool(key, value != 0);
        } else if (ErrorText(value)) {
            scan.boolErr.addError(key, value);
        }
    }

    bool first_ = true;
    bool biff8_ = false;
    bool globalsDone_ = false;
    std::unordered_map<std::uint32_t, std::uint32_t> sheetAt_;  // BOF offset -> sheet index
    std::uint32_t sheetCount_ = 0;
    std::unordered_set<std::uint32_t> sheetsSeen_;
    bool inSheet_ = false;
    std::uint32_t sheet_ = 0;
    std::unordered_set<std::uint32_t> dateFormats_;
    std::vector<std::uint32_t> xfFormats_;  // the number format of each XF
    bool hasDimensions_ = false;
    double dimensionArea_ = 0;
    double maxRow_ = -1, maxCol_ = -1;
};

}  // namespace

WorkbookScan ScanWorkbookStream(std::string_view stream) {
    Scanner scanner;
    std::size_t boolErrs = 0;
    ForEachRecord(stream,
                  [&](const RecordView& record) { boolErrs += record.type == rec::BoolErr; });
    scanner.scan.boolErr.reserve(boolErrs);
    ForEachRecord(stream, [&](const RecordView& record) { scanner.record(record); });
    scanner.finish();
    scanner.scan.boolErr.seal();
    if (stream.size() < 4) scanner.scan.damaged = true;
    return std::move(scanner.scan);
}

}  // namespace xls
