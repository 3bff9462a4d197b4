/*
 * Checks the height a row is shown with when its cells use larger fonts. A height put on the row
 * wins; otherwise the tallest font decides, with the default height as the least. The first tests
 * ask the model directly, and the last follows one opened workbook through the window's grid, the
 * automation objects and the print layout. The grown height is worked out for showing and printing
 * and is not stored in the sheet.
 */
#include <gtest/gtest.h>

#include "spreadsheet/model/Defaults.h"
#include "spreadsheet/model/RowHeights.h"
#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/print/PageLayout.h"
#include "spreadsheet/window/SheetGrid.h"
#include "spreadsheet/window/SheetWindow.h"
#include "tests/spreadsheet/objects/ComponentFixture.h"
#include "tests/support/Python.h"
#include "tests/support/TempDir.h"

namespace {

using spreadsheet::DefaultRowHeight;

TEST(RowHeights, AnAutomaticRowGrowsToItsTallestFontAndASetHeightStays) {
    struct Case {
        const char* what;
        std::optional<double> size;  // of the row's one formatted cell
        bool bold;
        std::optional<double> set;  // the height put on the row
        double expected;
    };
    // Height grows in proportion to font size, with 10 points giving the default: 14 points give
    // 1.4 times 12.75, or 17.85. Bold adds nothing, and a font of 8 points does not shrink the
    // row.
    const Case cases[] = {
        {"no format", std::nullopt, false, std::nullopt, DefaultRowHeight},
        {"default font, bold", 10, true, std::nullopt, DefaultRowHeight},
        {"smaller font", 8, false, std::nullopt, DefaultRowHeight},
        {"14 pt bold", 14, true, std::nullopt, 17.85},
        {"set height below the font's", 14, true, 9, 9},
        {"set height above the font's", 14, false, 40, 40},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        sheet::Workbook book;
        sheet::Worksheet& sheet = book.addSheet();
        sheet.setValue(1, 2, sheet::CellValue::Text("Прайс-лист"));
        sheet.editFormat(1, 2, [&](sheet::CellFormat& format) {
            format.size = test.size;
            format.bold = test.bold;
        });
        if (test.set) sheet.setRowHeight(1, *test.set);
        sheet.setValue(2, 1, sheet::CellValue::Text("Хлеб"));
        // The result starts at index 0 for row 1. Row 2 has no format and shows that one row's
        // font leaves its neighbour alone.
        const std::vector<double> heights = spreadsheet::ShownRowHeights(sheet, 2);
        ASSERT_EQ(heights.size(), 2u);
        EXPECT_NEAR(heights[0], test.expected, 1e-9);
        EXPECT_EQ(heights[1], DefaultRowHeight);
        // What is stored and saved stays as it was put.
        EXPECT_EQ(sheet.rowHeights().count(1), test.set ? 1u : 0u);
    }
}

TEST(RowHeights, TheTallestFontOfTheRowWins) {
    sheet::Workbook book;
    sheet::Worksheet& sheet = book.addSheet();
    // The cells get fonts of 10, 20 and 30 points but no values, so a format counts even in an
    // empty cell.
    for (int col = 1; col <= 3; ++col) {
        sheet.editFormat(1, col, [&](sheet::CellFormat& format) { format.size = 10.0 * col; });
    }
    EXPECT_NEAR(spreadsheet::ShownRowHeights(sheet, 1)[0], 3 * DefaultRowHeight, 1e-9);
    EXPECT_NEAR(spreadsheet::FontRowHeight(20), 2 * DefaultRowHeight, 1e-9);
}

using RowHeightsWindowTest = ComponentTest;

// A price list as openpyxl writes it, with no row heights but for row 3's: a 14-point bold
// title in A1 and a 14-point cell in row 3, whose set 9 points must stay.
TEST_F(RowHeightsWindowTest, AnOpenedPriceListShowsAndPrintsItsTitleRowWhole) {
    TempDir dir;
    if (!RunPython(dir, R"(
import openpyxl
from openpyxl.styles import Font
wb = openpyxl.Workbook()
ws = wb.active
ws["A1"] = "Прайс-лист"
ws["A1"].font = Font(name="Arial", size=14, bold=True)
ws["A2"] = "Хлеб"
ws["A3"] = "Молоко"
ws["A3"].font = Font(name="Arial", size=14)
ws.row_dimensions[3].height = 9
wb.save("prices.xlsx")
)"))
        return;
    OleObject app = CreateOleObject("Excel.Application");
    app.put("Visible", true);
    app.get("Workbooks").call("Open", dir.file("prices.xlsx").string());
    letEventsRun();
    spreadsheet::SheetGrid* grid = spreadsheet::SheetWindowOf(model(app))->grid();
    // A point is 1/72 inch. At 96 dots per inch the factor is 4/3, so 17.85 points become 23.8 and
    // round to 24 pixels.
    const double pixelsPerPoint = grid->logicalDpiY() / 72.0;
    // The grid counts rows from 0, so this is row 2 of the sheet, the one with no font of its own.
    EXPECT_EQ(grid->rowHeight(1), qRound(DefaultRowHeight * pixelsPerPoint));
    EXPECT_EQ(grid->rowHeight(0), qRound(17.85 * pixelsPerPoint));
    EXPECT_EQ(grid->rowHeight(2), qRound(9 * pixelsPerPoint));

    OleObject sheet = app.get("Worksheets").get("Item", 1);
    // Automation reports the default for A1 although the grid shows the row taller.
    EXPECT_EQ(sheet.get("Range", "A1").value("RowHeight").toDouble(), DefaultRowHeight);
    EXPECT_EQ(sheet.get("Range", "A3").value("RowHeight").toDouble(), 9);

    // The print layout counts rows from 1, unlike the grid, and its heights come multiplied by the
    // page's scale.
    const sheetprint::SheetLayout layout(model(app).activeWorkbook()->sheet(0));
    EXPECT_NEAR(layout.rowHeight(1), 17.85 * layout.scale(), 1e-9);
    EXPECT_NEAR(layout.rowHeight(2), DefaultRowHeight * layout.scale(), 1e-9);
    EXPECT_NEAR(layout.rowHeight(3), 9 * layout.scale(), 1e-9);
}

}  // namespace
