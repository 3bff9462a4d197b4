/*
 * Drives Excel to read goods row by row from the first worksheet into a GoodsWriter, which fills
 * the list only after the last row. The start row and price column come from the options, for
 * which the two parsing functions turn text into numbers.
 */
#include "goods/SpreadsheetImport.h"

#include <array>
#include <utility>

#include "automation/OleObject.h"
#include "goods/GoodsWriter.h"
#include "platform/Convert.h"

namespace {

constexpr std::int32_t NameColumn = 1;
constexpr std::int32_t LastRow = 99999;

}  // namespace

std::optional<std::int16_t> ParseStartRow(std::string_view text) {
    std::optional<int> row = TryStrToInt(text);
    // The range is checked before the cast, which could not hold a larger row: "40000" gives
    // nothing.
    if (!row || *row < 1 || *row > INT16_MAX) return std::nullopt;
    return static_cast<std::int16_t>(*row);
}

std::int16_t PriceColumnNumber(std::string_view letter) {
    static constexpr std::array<std::pair<std::string_view, std::int16_t>, 5> columns = {
        {{"B", 2}, {"C", 3}, {"D", 4}, {"F", 6}, {"G", 7}}};
    for (const auto& [name, number] : columns) {
        if (name == letter) return number;
    }
    // Any other letter, such as "E" or a lower-case "c", falls back to column B.
    return 2;
}

ImportOutcome ImportGoodsFromSpreadsheet(const SpreadsheetImportOptions& options, Goods& list) {
    OleObject app = CreateOleObject("Excel.Application");
    app.put("Visible", options.Visible);
    app.put("SheetsInNewWorkbook", 1);
    app.get("Workbooks").call("Open", options.Path);
    OleObject sheet = app.get("Worksheets").get("Item", 1);

    GoodsWriter writer(list);
    bool more = false;
    for (std::int32_t row = options.StartRow; row <= LastRow; ++row) {
        std::string name = sheet.get("Cells").get("Item", row, NameColumn).value("Value").toText();
        const double price =
            sheet.get("Cells").get("Item", row, options.PriceColumn).value("Value").toDouble();
        writer.add(std::move(name), price);
        // The look is at the next row, so the start row is taken even when its own name is empty.
        if (sheet.get("Cells").get("Item", row + 1, NameColumn).value("Value").toText().empty()) {
            break;
        }
        // Comes after the test for an empty name, so the list counts as cut only when a further
        // named row exists.
        if (!writer.hasRoom()) {
            more = true;
            break;
        }
    }
    return writer.finish(more);
}
