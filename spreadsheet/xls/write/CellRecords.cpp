/*
 * Turns one cell into one BIFF8 record: HasRecord tells whether the cell needs one, CellXf gives
 * the index of its format, and WriteCell takes that index and picks the record kind by the value.
 */
#include "spreadsheet/xls/write/CellRecords.h"

#include <cmath>

#include "spreadsheet/files/SerialDate.h"
#include "spreadsheet/xls/write/FormatLimitError.h"

namespace xls {

namespace {

using Type = sheet::CellValue::Type;

constexpr std::int32_t RkIntMin = -(1 << 29);
constexpr std::int32_t RkIntMax = (1 << 29) - 1;

// Empty text counts as blank, so its string index is never written.
bool IsBlank(const sheet::CellView& cell) {
    return cell.type == Type::Empty || (cell.type == Type::Text && cell.emptyText);
}

}  // namespace

// A blank cell with a format still needs a record, or the format would be lost.
bool HasRecord(const sheet::CellView& cell) {
    return !IsBlank(cell) || !cell.format.empty();
}

std::uint16_t CellXf(FormatTable& formats, const sheet::CellView& cell) {
    return formats.xfFor(cell.formatId, cell.format, cell.type == Type::Date);
}

void WriteCell(RecordSink& sink, int row, int col, const sheet::CellView& value, std::uint16_t xf,
               std::uint32_t stringIndex) {
    ByteBuffer body;
    body.u16(std::uint16_t(row - 1));
    body.u16(std::uint16_t(col - 1));
    body.u16(xf);
    if (IsBlank(value)) {
        sink.record(rec::Blank, body);
        return;
    }
    switch (value.type) {
        case Type::Text:
            body.u32(stringIndex);
            sink.record(rec::LabelSst, body);
            return;
        case Type::Int: {
            const auto number = std::int32_t(value.number);
            // RK holds a signed 30-bit integer above two flag bits, 0x2 marking an integer: 5 is
            // stored as 22. 536870912 is one too large and goes on to the Number record as a
            // double.
            if (number >= RkIntMin && number <= RkIntMax) {
                body.u32(std::uint32_t(number) << 2 | 0x2);
                sink.record(rec::Rk, body);
                return;
            }
            break;
        }
        case Type::Bool:
            body.u8(value.number != 0 ? 1 : 0);
            body.u8(0);
            sink.record(rec::BoolErr, body);
            return;
        default:
            break;
    }
    // Checked before the sink is touched, so a refused value leaves no partial record.
    if (!std::isfinite(value.number)) throw FormatLimitError("число бесконечно или не определено");
    // A date is stored as its serial, which the 1900 system counts a day behind before March.
    body.f64(value.type == Type::Date
                 ? sheetfiles::SerialFromDateValue(value.number, sheetfiles::DateSystem::From1900)
                 : value.number);
    sink.record(rec::Number, body);
}

}  // namespace xls
