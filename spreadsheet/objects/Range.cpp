/*
 * Gives an automation client a block of worksheet cells as an object whose members it reads and
 * sets by name. Gets and ordinary puts check in one order before touching the sheet: the
 * application runs, the name is known, the sheet is open, the argument count fits. A value for a
 * single cell may take a shorter way that reaches the same cell writer. Font, interior and borders
 * are answered with further objects made over the same sheet and range. The factories at the end
 * hand the object out as a plain dispatch handle.
 */
#include <QString>
#include <algorithm>
#include <cmath>

#include "automation/Members.h"
#include "platform/CodePage.h"
#include "platform/Convert.h"
#include "platform/Exception.h"
#include "platform/Interaction.h"
#include "spreadsheet/model/Defaults.h"
#include "spreadsheet/objects/Objects.h"

namespace spreadsheet {

namespace {

enum class RangeMember {
    Value,
    Merge,
    HorizontalAlignment,
    VerticalAlignment,
    RowHeight,
    ColumnWidth,
    Font,
    Interior,
    Borders,
};

// The count is written by hand, so a new member needs its enumerator, its row here and a larger
// count.
constexpr MemberTable<RangeMember, 9> rangeMembers{{
    {"Value", RangeMember::Value},
    {"Merge", RangeMember::Merge},
    {"HorizontalAlignment", RangeMember::HorizontalAlignment},
    {"VerticalAlignment", RangeMember::VerticalAlignment},
    {"RowHeight", RangeMember::RowHeight},
    {"ColumnWidth", RangeMember::ColumnWidth},
    {"Font", RangeMember::Font},
    {"Interior", RangeMember::Interior},
    {"Borders", RangeMember::Borders},
}};
// Taken from the table at compile time, so the short way in Put compares with the very spelling
// the look-up uses. Any other spelling goes to FindMember instead.
constexpr std::string_view ValueName = MemberName(rangeMembers, RangeMember::Value);

// The codes a put accepts. They are stored in the cell format as given, so a get returns the same
// number. The array's type is deduced, which needs every entry to have one type.
constexpr std::array horizontalCodes{
    AlignGeneral, sheet::AlignLeft,    sheet::AlignCenter,    sheet::AlignRight,
    5 /* fill */, -4130 /* justify */, 7 /* centre across */, -4117 /* distributed */};
constexpr std::array verticalCodes{sheet::AlignTop, sheet::AlignCenter, sheet::AlignBottom,
                                   -4130 /* justify */, -4117 /* distributed */};

constexpr double MaxRowHeight = 409;    // points
constexpr double MaxColumnWidth = 255;  // characters

// Used for the limits and sizes quoted in error messages, so they read in the user's own number
// format.
std::string numberText(double value) {
    return FloatToStr(value, UserFormatSettings());
}

// A text put into one cell: as UTF-8 (the variant's own bytes when they are UTF-8 already),
// the empty text as an empty cell.
[[gnu::noinline]] void putCellText(sheet::Worksheet& sheet, int row, int col,
                                   std::string_view bytes) {
    // A client fills many cells with the same few texts, such as goods names: one the workbook
    // holds already needs no look at its bytes. A new text that is UTF-8 as given goes in with
    // the hash its look-up made.
    const sheet::HashedText given(bytes);
    // The empty text is kept off this way because it has to reach the Empty branch below. When the
    // workbook does not hold the text yet, the call gives false and the bytes are examined.
    if (!given.text().empty() && sheet.setHeldText(row, col, given)) return;
    // Lives until the end of the function, because the view from Utf8View may point into it while
    // the cell is being set.
    std::string converted;
    const std::string_view text = Utf8View(given.text(), converted);
    if (text.empty()) {
        sheet.setNumber(row, col, sheet::CellValue::Type::Empty, 0);
    } else if (text.data() == given.text().data() && text.size() == given.text().size()) {
        // The same address and length mean nothing was converted, so the hash in `given` still
        // belongs to this text. Converted bytes differ from the ones hashed and go in as a plain
        // text instead.
        sheet.setText(row, col, given);
    } else {
        sheet.setText(row, col, text);
    }
}

// Puts a value into one cell as the cell holds it.
[[gnu::noinline]] void putAnyValue(sheet::Worksheet& sheet, int row, int col, std::string_view name,
                                   const Variant& value) {
    using Type = sheet::CellValue::Type;
    // Each case returns or throws except Object, which breaks out to the type mismatch at the end.
    switch (value.type()) {
        case Variant::Type::Empty:
            return sheet.setNumber(row, col, Type::Empty, 0);
        case Variant::Type::Int:
        case Variant::Type::Short:
            // Both integer widths become one cell type, so a Short put into a cell is read back as
            // a 32-bit integer.
            return sheet.setNumber(row, col, Type::Int, value.toInt());
        case Variant::Type::Bool:
            return sheet.setNumber(row, col, Type::Bool, value.toBool() ? 1 : 0);
        case Variant::Type::Text:
            return putCellText(sheet, row, col, value.text());
        case Variant::Type::Double: {
            const double number = value.toDouble();
            // NaN and the infinities are refused before the cell is touched, so it keeps its
            // former value.
            if (!std::isfinite(number)) {
                throw EOleException("В ячейку можно записать только конечное число");
            }
            return sheet.setNumber(row, col, Type::Double, number);
        }
        case Variant::Type::Date:
            // A date is a number with its own type mark. The mark is what lets variantOf give back
            // a date and not a bare double.
            return sheet.setNumber(row, col, Type::Date, value.toDate());
        case Variant::Type::Object:
            break;
    }
    RaiseTypeMismatch(name, 0, "an automation object cannot be a cell's value");
}

// The same, with the values a client puts most sent straight to the model's put. It is built
// into the range's put, which then needs no frame of its own.
[[gnu::always_inline]] inline void putCellValue(sheet::Worksheet& sheet, int row, int col,
                                                std::string_view name, const Variant& value) {
    switch (value.type()) {
        case Variant::Type::Int:
            return sheet.setNumber(row, col, sheet::CellValue::Type::Int, value.toInt());
        case Variant::Type::Double:
            // The break leads to putAnyValue, which repeats the test and throws. The message is
            // thus built in one place and stays out of the inlined code.
            if (!std::isfinite(value.toDouble())) break;
            return sheet.setNumber(row, col, sheet::CellValue::Type::Double, value.toDouble());
        case Variant::Type::Text:
            return putCellText(sheet, row, col, value.text());
        default:
            break;
    }
    putAnyValue(sheet, row, col, name, value);
}

// The reverse of putAnyValue: the cell's type mark picks the variant's type. An empty cell gives a
// default variant, and so does a type outside the enumeration, by the last return.
Variant variantOf(const sheet::CellValue& value) {
    switch (value.type) {
        case sheet::CellValue::Type::Empty:
            return {};
        case sheet::CellValue::Type::Text:
            return value.text;
        case sheet::CellValue::Type::Int:
            // The cast makes the client get an integer back: 5 put as an Int returns as the
            // integer 5, not as the double 5.0.
            return std::int32_t(value.number);
        case sheet::CellValue::Type::Double:
            return value.number;
        case sheet::CellValue::Type::Date:
            return Variant::FromDate(value.number);
        case sheet::CellValue::Type::Bool:
            return value.number != 0;
    }
    return {};
}

// The array size is deduced, so one check serves both tables of codes; -4130 passes with either. A
// code outside the table throws before the caller has changed a cell.
template <std::size_t N>
int alignmentCode(std::string_view name, const Variant& value, const std::array<int, N>& codes) {
    std::int32_t code = ArgumentAs<std::int32_t>(name, 0, value);
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) {
        throw EOleException("Нет такого выравнивания: " + std::to_string(code));
    }
    return code;
}

double checkedSize(std::string_view name, const Variant& value, double max, const char* what) {
    double size = ArgumentAs<double>(name, 0, value);
    // Written as a negated test so that NaN, which fails every comparison, is refused too. Both
    // ends are allowed: with a maximum of 409, 0 and 409 pass while 409.5 and -1 throw.
    if (!(size >= 0 && size <= max)) {
        throw EOleException(std::string(what) + " должна быть от 0 до " + numberText(max) +
                            ", а не " + numberText(size));
    }
    return size;
}

// A block of cells of one worksheet, a single cell or a whole column.
class RangeObject : public ComponentObject {
public:
    // The range is copied, so later changes to the caller's range do not reach this object; only
    // range() gives access to the copy.
    RangeObject(SheetRef sheet, const sheet::CellRange& range)
        : sheet_(std::move(sheet)), range_(range) {}

    // The block of cells it stands for, which a spare moves.
    sheet::CellRange& range() { return range_; }

    // The order of the checks decides which error a client sees when several things are wrong. No
    // member here takes arguments, hence the 0 to 0 count for all of them.
    Variant Get(std::string_view name, VariantArgs args) override {
        sheet_.app->checkRunning();
        RangeMember member = FindMember(rangeMembers, name);
        sheet_.checkOpen();
        CheckArgumentCount(name, args, 0, 0);
        const sheet::Worksheet& sheet = *sheet_.sheet;
        switch (member) {
            case RangeMember::Value: {
                // Throws for several separate cells, since one variant cannot stand for them.
                auto [row, col] = valueCell();
                return variantOf(sheet.value(row, col));
            }
            case RangeMember::Merge:
                // Merge is an action reached through a get: it changes the sheet and returns an
                // empty variant.
                merge();
                return {};
            case RangeMember::HorizontalAlignment:
                // An alignment that was never set is absent from the format, and the client is
                // told the general one. Vertical alignment falls back on bottom in the same way.
                return std::int32_t(TopLeftFormat(sheet, range_).hAlign.value_or(AlignGeneral));
            case RangeMember::VerticalAlignment:
                return std::int32_t(
                    TopLeftFormat(sheet, range_).vAlign.value_or(sheet::AlignBottom));
            case RangeMember::RowHeight: {
                // The map has entries only for some rows; a row without one has the default
                // height. Only the first row is asked, so a range over rows 3 to 5 reports the
                // height of row 3.
                auto found = sheet.rowHeights().find(range_.row1);
                return found == sheet.rowHeights().end() ? DefaultRowHeight : found->second;
            }
            case RangeMember::ColumnWidth: {
                auto found = sheet.columnWidths().find(range_.col1);
                return found == sheet.columnWidths().end() ? DefaultColumnWidth : found->second;
            }
            case RangeMember::Font:
                // The font object keeps its own copy of the range, so moving this object's range
                // later does not move the font's. The same holds for the interior and the borders.
                return MakeFont(sheet_, range_);
            case RangeMember::Interior:
                return MakeInterior(sheet_, range_);
            case RangeMember::Borders:
                return MakeBorders(sheet_, range_);
        }
        return {};
    }

    // A client puts values into single cells far more often than anything else: when no check
    // can fail, the value goes straight into the cell; anything else takes the checks in order.
    void Put(std::string_view name, VariantArgs args, const Variant& value) override {
        // Each condition replaces a step of the checked way: the exact name replaces the look-up,
        // onActiveBook the running and open checks, and belowMerges the search for a merged area's
        // top-left cell. The book is tested before the sheet pointer is used, so that order must
        // stay. A new check in putChecked needs its counterpart here.
        if (name == ValueName && args.empty() && sheet_.onActiveBook() && singleCell() &&
            sheet_.sheet->belowMerges(range_.row1)) {
            putCellValue(*sheet_.sheet, range_.row1, range_.col1, name, value);
            return;
        }
        putChecked(name, args, value);
    }

private:
    // Runs the same checks in the same order as Get, then parts values from formats. It is kept
    // out of line so that Put stays small for the common case.
    [[gnu::noinline]] void putChecked(std::string_view name, VariantArgs args,
                                      const Variant& value) {
        sheet_.app->checkRunning();
        RangeMember member = FindMember(rangeMembers, name);
        sheet_.checkOpen();
        CheckArgumentCount(name, args, 0, 0);
        if (member == RangeMember::Value) {
            putValue(name, value);
            return;
        }
        putFormat(member, name, value);
    }

    // Each case converts and checks the value completely before its first change, so a refused
    // value leaves the whole range as it was.
    [[gnu::noinline]] void putFormat(RangeMember member, std::string_view name,
                                     const Variant& value) {
        sheet::Worksheet& sheet = *sheet_.sheet;
        switch (member) {
            case RangeMember::HorizontalAlignment: {
                int code = alignmentCode(name, value, horizontalCodes);
                EditRangeFormat(sheet, range_, [&](sheet::CellFormat& f) { f.hAlign = code; });
                return;
            }
            case RangeMember::VerticalAlignment: {
                int code = alignmentCode(name, value, verticalCodes);
                EditRangeFormat(sheet, range_, [&](sheet::CellFormat& f) { f.vAlign = code; });
                return;
            }
            case RangeMember::RowHeight: {
                double height = checkedSize(name, value, MaxRowHeight, "Высота строки");
                // Heights belong to whole rows, so the range's columns play no part. Both ends are
                // included: rows 2 to 4 make three calls.
                for (int row = range_.row1; row <= range_.row2; ++row) {
                    sheet.setRowHeight(row, height);
                }
                return;
            }
            case RangeMember::ColumnWidth: {
                double width = checkedSize(name, value, MaxColumnWidth, "Ширина столбца");
                for (int col = range_.col1; col <= range_.col2; ++col) {
                    sheet.setColumnWidth(col, width);
                }
                return;
            }
            default:
                // Reached for Merge, Font, Interior and Borders. Value does not come here, as
                // putChecked has already dealt with it.
                RaiseReadOnly(name);
        }
    }

    bool singleCell() const { return range_.row1 == range_.row2 && range_.col1 == range_.col2; }

    // A merged area is one cell, which keeps its value in its top-left cell.
    std::pair<int, int> anchor(int row, int col) const {
        // A null pointer means the cell is not merged and stands for itself. With rows 2 to 3 and
        // columns 1 to 2 merged, the cell (3, 2) leads to (2, 1).
        if (const sheet::CellRange* merged = sheet_.sheet->mergeAt(row, col)) {
            return {merged->row1, merged->col1};
        }
        return {row, col};
    }

    // The cell whose value the range gives: that of a single cell or of one merged area.
    std::pair<int, int> valueCell() const {
        if (singleCell()) return anchor(range_.row1, range_.col1);
        const sheet::CellRange* merged = sheet_.sheet->mergeAt(range_.row1, range_.col1);
        // Both areas are rectangles and the range's top-left cell is already inside the merged
        // one, so testing the opposite corner proves the whole range is inside. With rows 1 to 2
        // and columns 1 to 3 merged, a range over rows 1 to 2 and columns 2 to 3 reads (1, 1);
        // stretched to row 3 it throws.
        if (merged && merged->contains(range_.row2, range_.col2)) {
            return {merged->row1, merged->col1};
        }
        throw EOleException("Диапазон " + sheet::RangeAddress(range_) +
                            " из нескольких ячеек: читайте значения его ячеек по одной");
    }

    // A merged range takes the value in its top-left cell; any other range in every cell.
    void putValue(std::string_view name, const Variant& value) {
        // The single cell may still lie within a merged area, so its anchor is looked up before
        // writing.
        if (singleCell()) {
            auto [row, col] = anchor(range_.row1, range_.col1);
            putCellValue(*sheet_.sheet, row, col, name, value);
            return;
        }
        putEveryCell(name, value);
    }
    [[gnu::noinline]] void putEveryCell(std::string_view name, const Variant& value) {
        sheet::Worksheet& sheet = *sheet_.sheet;
        for (int row = range_.row1; row <= range_.row2; ++row) {
            for (int col = range_.col1; col <= range_.col2; ++col) {
                // A merged area gets the value once, when the loop meets the first of its cells
                // inside the range. With rows 1 to 2 and columns 1 to 2 merged and a range over
                // rows 2 to 3 and columns 2 to 3, that is (2, 2), as max(1, 2) is 2 both ways. The
                // value then goes to (1, 1), although that cell is outside the range.
                const sheet::CellRange* merged = sheet.mergeAt(row, col);
                if (!merged) {
                    putCellValue(sheet, row, col, name, value);
                } else if (row == std::max(merged->row1, range_.row1) &&
                           col == std::max(merged->col1, range_.col1)) {
                    putCellValue(sheet, merged->row1, merged->col1, name, value);
                }
            }
        }
    }

    // Merging keeps the top-left cell's value only; with alerts on, losing others asks first.
    void merge() {
        sheet::Worksheet& sheet = *sheet_.sheet;
        std::vector<std::pair<int, int>> others;
        // The walk is bounded by rows only, so the callback has to test the columns through
        // contains. Cells are just noted here, and nothing changes until the question below is
        // answered.
        sheet.forEachCell(
            range_.row1, range_.row2,
            [&](int row, int col, const sheet::CellValue& value, const sheet::CellFormat&) {
                bool topLeft = row == range_.row1 && col == range_.col1;
                if (range_.contains(row, col) && !value.empty() && !topLeft) {
                    others.emplace_back(row, col);
                }
            });
        // The question is put only when a value would be lost and alerts are on. Any answer but
        // Yes throws with the sheet unchanged; with alerts off the other values are dropped
        // without asking.
        if (!others.empty() && sheet_.app->displayAlerts() &&
            CurrentInteraction().Ask("В объединённой ячейке останется только значение левой "
                                     "верхней ячейки. Продолжить?") != Answer::Yes) {
            throw EOleException("Ячейки " + sheet::RangeAddress(range_) + " не объединены");
        }
        // Cleared before the merge, so no value stays behind in a cell that the merged area
        // covers.
        for (auto [row, col] : others)
            sheet.setValue(row, col, {});
        sheet.merge(range_);
    }

    SheetRef sheet_;
    sheet::CellRange range_;
};

}  // namespace

// Stands for the whole range in every format get, even when its cells differ. It takes the range's
// own first cell and, unlike valueCell, does not look for a merged area's anchor.
const sheet::CellFormat& TopLeftFormat(const sheet::Worksheet& sheet,
                                       const sheet::CellRange& range) {
    return sheet.format(range.row1, range.col1);
}

Handle<Dispatch> MakeRange(SheetRef sheet, const sheet::CellRange& range) {
    return MakeHandle<RangeObject>(std::move(sheet), range);
}

// Builds a fresh object and replaces the one held before. The pointer to the new object's range is
// taken while the local handle still names it; it stays good after the move because the object
// itself does not move. The result refers to the member handle, so the next renew changes what the
// caller sees through it.
const Handle<Dispatch>& SpareRange::renew(const SheetRef& sheet, const sheet::CellRange& range) {
    auto object = MakeHandle<RangeObject>(sheet, range);
    range_ = &object->range();
    object_ = std::move(object);
    return object_;
}

}  // namespace spreadsheet
