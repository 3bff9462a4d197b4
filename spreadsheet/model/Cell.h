#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace sheet {

// A typed cell value. Texts are UTF-8.
struct CellValue {
    enum class Type { Empty, Text, Int, Double, Date, Bool };
    Type type = Type::Empty;
    std::string text;
    double number = 0;  // Int, Double, Date (a date value), Bool (1 or 0)

    static CellValue Text(std::string value) { return {Type::Text, std::move(value), 0}; }
    static CellValue Int(std::int32_t value) { return {Type::Int, {}, double(value)}; }
    static CellValue Double(double value) { return {Type::Double, {}, value}; }
    static CellValue Date(double value) { return {Type::Date, {}, value}; }
    static CellValue Bool(bool value) { return {Type::Bool, {}, value ? 1.0 : 0.0}; }
    bool empty() const { return type == Type::Empty; }
    bool operator==(const CellValue&) const = default;
};

// Alignment codes as the automation interface puts them.
constexpr int AlignCenter = -4108;
constexpr int AlignLeft = -4131;
constexpr int AlignRight = -4152;
constexpr int AlignTop = -4160;
constexpr int AlignBottom = -4107;

// Border items as the automation interface numbers them: 1 left, 2 right, 3 top, 4 bottom.
enum BorderSide { BorderLeft = 0, BorderRight = 1, BorderTop = 2, BorderBottom = 3 };

// The formats a cell carries; an unset member is the workbook's default.
struct CellFormat {
    std::optional<bool> bold;
    std::optional<double> size;
    std::optional<std::string> fontName;    // UTF-8
    std::optional<std::int32_t> fillColor;  // as put: 0x00BBGGRR
    std::optional<int> hAlign;
    std::optional<int> vAlign;
    std::array<int, 4> borders{};  // line styles, 0 for none; index BorderSide
    // The number format code as the file stores it ("dd.mm.yyyy", "0.00"); unset is General.
    std::optional<std::string> numberFormat;  // UTF-8

    bool hasBorders() const { return borders != std::array<int, 4>{}; }
    bool empty() const {
        return !bold && !size && !fontName && !fillColor && !hAlign && !vAlign && !hasBorders() &&
               !numberFormat;
    }
    bool operator==(const CellFormat&) const = default;
};

// A block of cells, rows and columns from 1, inclusive.
struct CellRange {
    int row1 = 1, col1 = 1, row2 = 1, col2 = 1;
    bool contains(int row, int col) const {
        return row >= row1 && row <= row2 && col >= col1 && col <= col2;
    }
    bool operator==(const CellRange&) const = default;
};

// Rows from `first` to `last` (from 1, inclusive), such as the rows a sheet repeats at the top
// of every printed page.
struct RowSpan {
    int first = 1, last = 1;
    bool operator==(const RowSpan&) const = default;
};

// "A1" or "A1:E1" (letters without regard to case); nothing for a text that names no range
// inside the worksheet's limits.
std::optional<CellRange> ParseRange(const std::string& address);
std::string ColumnName(int col);                   // 1 -> "A", 27 -> "AA"
std::string RangeAddress(const CellRange& range);  // "A1:E1"

}  // namespace sheet
