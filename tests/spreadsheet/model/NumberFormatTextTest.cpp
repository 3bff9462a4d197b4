/*
 * Runs numbers through cell format codes at three levels and compares the resulting texts. The
 * bare formatter gives a text, or nothing for a code it does not handle; the cell-level function
 * then falls back on the general text, and the table model shows the same outcome for the cells of
 * a worksheet. Separators and the short date come from settings passed in, except in the model
 * test, which puts them in place with a guard.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "spreadsheet/look/SheetTableModel.h"
#include "spreadsheet/model/CellText.h"
#include "spreadsheet/model/NumberFormatText.h"
#include "spreadsheet/model/Workbook.h"
#include "tests/support/SeamGuards.h"

namespace {

using sheet::CellValue;

const FormatSettings English{'.', "M/d/yy", ","};

struct Case {
    const char* code;
    double number;
    const char* russian;  // with a no-break space between groups
    const char* english;
};

TEST(NumberFormatText, CommonCodesShowNumbersWithTheSettingsSeparators) {
    // Rounding follows the decimal digits, not the stored binary value: the double nearest to
    // 1.005 lies a little below it and still gives 1.01. Groups are made after rounding, so 999.5
    // becomes 1,000, and a negative that rounds to zero loses its minus. In elapsed times rounding
    // carries upward: 10.632 days are 255 hours, 10 minutes and 4.8 seconds, shown as 255:10:05.
    const std::vector<Case> cases = {
        {"0", 45.5, "46", "46"},
        {"0", -2.4, "-2", "-2"},
        {"0", 2.5, "3", "3"},  // halves go away from zero
        {"0", -0.5, "-1", "-1"},
        {"0.00", 1.005, "1,01", "1.01"},
        {"#,##0", 999.5, "1\u00A0000", "1,000"},
        {"0", 1e20, "100000000000000000000", "100000000000000000000"},
        {"0", 1234567, "1234567", "1234567"},
        {"0.00", 45.5, "45,50", "45.50"},
        {"0.00", 3, "3,00", "3.00"},
        {"0.00", 0.005, "0,01", "0.01"},
        {"0.00", -1.234, "-1,23", "-1.23"},
        {"0.00", -0.001, "0,00", "0.00"},
        {"0.000", 2.0 / 3, "0,667", "0.667"},
        {"#,##0", 999, "999", "999"},
        {"#,##0", 1234.5, "1\u00A0235", "1,235"},
        {"#,##0", -1234567, "-1\u00A0234\u00A0567", "-1,234,567"},
        {"#,##0.00", 1234567.891, "1\u00A0234\u00A0567,89", "1,234,567.89"},
        {"#,##0.00", 0.5, "0,50", "0.50"},
        {"0%", 0.25, "25%", "25%"},
        {"0%", 0.123, "12%", "12%"},
        {"0.00%", 0.12345, "12,35%", "12.35%"},
        {"0.00%", -1.5, "-150,00%", "-150.00%"},
        // Only the first section counts, without its colours and other bracketed parts.
        {"#,##0.00;[Red]-#,##0.00", -1234.5, "-1\u00A0234,50", "-1,234.50"},
        {"[Blue]0.00", 7, "7,00", "7.00"},
        {"0.00;(0.00);\"-\"", 0, "0,00", "0.00"},
        // Elapsed times: days passed, the first unit counting on past its day or hour.
        {"[h]:mm:ss", 1.5, "36:00:00", "36:00:00"},
        {"[hh]:mm:ss", 10.632, "255:10:05", "255:10:05"},
        {"[h]:mm", 1.0 / 24 + 59.6 / 1440, "2:00", "2:00"},
        {"[mm]:ss", 1.0 / 24 + 5.0 / 86400, "60:05", "60:05"},
        {"[s]", 0.5, "43200", "43200"},
        {"[h]:mm:ss.00", -(10.0 / 24 + 10.6 / 86400), "-10:00:10,60", "-10:00:10.60"},
        {"[h]:mm:ss;@", 0, "0:00:00", "0:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sheet::NumberFormatText(c.number, c.code, FormatSettings::Russian()), c.russian)
            << c.code << " " << c.number;
        EXPECT_EQ(sheet::NumberFormatText(c.number, c.code, English), c.english)
            << c.code << " " << c.number;
    }
}

// An empty result tells the caller to use the general format. Besides quoted texts, fractions,
// exponents and dates, it covers a code whose first section is empty, as in ";0.00", or has
// nothing left without its brackets, as in "[Red]".
TEST(NumberFormatText, OtherCodesLeaveTheNumberToTheGeneralFormat) {
    for (const char* code : {"General", "", "@", "0.00 \"руб.\"", "# ?/?", "0.00E+00", "dd.mm.yyyy",
                             "#,##0.00 ₽", "00.00", "0.", "[Red]", ";0.00"}) {
        EXPECT_EQ(sheet::NumberFormatText(45.5, code, FormatSettings::Russian()), std::nullopt)
            << code;
    }
}

TEST(FormattedCellText, FormatsNumbersAndLeavesOtherValuesAsTheyShow) {
    const FormatSettings russian = FormatSettings::Russian();
    const std::optional<std::string> twoPlaces = "0.00";
    EXPECT_EQ(sheet::FormattedCellText(CellValue::Double(45.5), twoPlaces, russian), "45,50");
    EXPECT_EQ(sheet::FormattedCellText(CellValue::Int(3), twoPlaces, russian), "3,00");
    EXPECT_EQ(sheet::FormattedCellText(CellValue::Double(45.5), std::nullopt, russian), "45,5");
    EXPECT_EQ(sheet::FormattedCellText(CellValue::Double(45.5), "General", russian), "45,5");
    EXPECT_EQ(sheet::FormattedCellText(CellValue::Double(45.5), "0.00E+00", russian), "45,5");
    // The value's type decides, not its look: a text that reads as a number gets no decimals.
    EXPECT_EQ(sheet::FormattedCellText(CellValue::Text("12"), twoPlaces, russian), "12");
    EXPECT_EQ(sheet::FormattedCellText(CellValue::Bool(true), twoPlaces, russian), "ИСТИНА");
    const CellValue date = CellValue::Date(EncodeDate(2026, 1, 12));
    EXPECT_EQ(sheet::FormattedCellText(date, "dd.mm.yyyy", russian), "12.01.2026");
    // A number code does not apply to a date, which falls back on the settings' short date.
    EXPECT_EQ(sheet::FormattedCellText(date, twoPlaces, English), "1/12/26");
}

TEST(SheetTableModel, ShowsNumbersInTheirCellsFormats) {
    // The model is handed no settings, so they must be in place before it is asked for texts;
    // declared first, the guard is also the last object destroyed.
    FormatSettingsGuard russian(FormatSettings::Russian());
    sheet::Workbook book;
    sheet::Worksheet& sheet = book.addSheet("Январь");
    sheet.setValue(1, 1, CellValue::Double(45.5));
    sheet.editFormat(1, 1, [](sheet::CellFormat& format) { format.numberFormat = "0.00"; });
    sheet.setValue(1, 2, CellValue::Double(1234567.5));
    sheet.editFormat(1, 2, [](sheet::CellFormat& format) { format.numberFormat = "#,##0.00"; });
    sheet.setValue(1, 3, CellValue::Double(45.5));
    spreadsheet::SheetTableModel model;
    model.setSheet(&sheet);
    // Model indexes count from 0 and sheet cells from 1: index (0, 1) is the cell in row 1, column
    // 2.
    EXPECT_EQ(model.index(0, 0).data().toString(), "45,50");
    EXPECT_EQ(model.index(0, 1).data().toString(), QString::fromUtf8("1\u00A0234\u00A0567,50"));
    EXPECT_EQ(model.index(0, 2).data().toString(), "45,5");
}

}  // namespace
