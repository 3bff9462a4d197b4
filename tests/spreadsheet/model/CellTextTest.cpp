/*
 * Checks the text a date cell shows. The number format only decides whether the time of day
 * appears; the order of day and month, the separators and the digits come from the format
 * settings. The tests go from that yes-or-no question to the text functions and then to the table
 * model that feeds the view.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "spreadsheet/look/SheetTableModel.h"
#include "spreadsheet/model/CellText.h"
#include "spreadsheet/model/FormatCode.h"
#include "spreadsheet/model/Workbook.h"
#include "tests/support/SeamGuards.h"

namespace {

using sheet::CellValue;

// A second set of settings, unlike the Russian one in every date it prints, shows that the layout
// follows the settings: 2 May 2026 is 5/2/26 here and 02.05.2026 there.
const FormatSettings English{'.', "M/d/yy", ","};
// 2 May 2026 at 14:09:30, a day of the period dialog's pickers with their time of day.
const double DayAndTime = EncodeDateTime(2026, 5, 2, 14, 9, 30, 0);

TEST(FormatShowsTime, HoursSecondsAndAmPmShowATimeDayMonthAndYearDoNot) {
    // The letter m alone is a month and shows no time, but it does in brackets, as elapsed
    // minutes. Elapsed hours count here too, although IsDateFormatCode refuses such codes as
    // dates.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"dd.mm.yyyy hh:mm", true},
        {"DD.MM.YYYY H:MM:SS", true},
        {"mm:ss", true},
        {"h:mm AM/PM", true},
        {"m/d/yy h:mm a/p", true},
        {"[h]:mm", true},
        {"[MM]", true},
        {"DD.MM.YYYY", false},
        {"d mmmm yyyy", false},
        {"General", false},
        {"0.00", false},
        {"", false},
        // Letters in quoted texts, escaped, as paddings or in brackets are no fields.
        {"dd.mm.yyyy \"ч\\h\"", false},
        {"dd.mm.yyyy \"hh:ss\"", false},
        {"dd.mm.yyyy\\h", false},
        {"dd.mm.yyyy_h*s", false},
        {"[$-419]dd.mm.yyyy", false},
        {"[Red]dd.mm.yyyy", false},
    };
    for (const auto& [code, shows] : cases)
        EXPECT_EQ(sheet::FormatShowsTime(code), shows) << code;
}

// One value and format with the text expected under each of the two settings. A case without a
// format is also put to CellText, which takes none.
struct DateCase {
    double value;
    std::optional<std::string> format;
    const char* russian;
    const char* english;
};

TEST(CellText, DatesShowTheDayAloneUnlessTheirFormatShowsATime) {
    const double midnight = EncodeDate(2026, 5, 2);
    const double timeOnly = EncodeTime(14, 9, 30, 0);
    // The format's own pattern is not followed: hh:mm still brings seconds, and AM/PM still gives
    // 14:09:30. A date at midnight shows no time even if its format asks for one.
    const std::vector<DateCase> cases = {
        {DayAndTime, std::nullopt, "02.05.2026", "5/2/26"},
        {DayAndTime, "General", "02.05.2026", "5/2/26"},
        {DayAndTime, "DD.MM.YYYY", "02.05.2026", "5/2/26"},
        {DayAndTime, "0.00", "02.05.2026", "5/2/26"},
        {DayAndTime, "dd.mm.yyyy hh:mm", "02.05.2026 14:09:30", "5/2/26 14:09:30"},
        {DayAndTime, "h:mm AM/PM", "02.05.2026 14:09:30", "5/2/26 14:09:30"},
        {midnight, std::nullopt, "02.05.2026", "5/2/26"},
        {midnight, "dd.mm.yyyy hh:mm:ss", "02.05.2026", "5/2/26"},
        // A value of no whole days is a time of day, shown as one in every format.
        {timeOnly, std::nullopt, "14:09:30", "14:09:30"},
        {timeOnly, "DD.MM.YYYY", "14:09:30", "14:09:30"},
        {timeOnly, "hh:mm:ss", "14:09:30", "14:09:30"},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.format.value_or("no format") + " " + std::to_string(c.value));
        const CellValue date = CellValue::Date(c.value);
        EXPECT_EQ(sheet::FormattedCellText(date, c.format, FormatSettings::Russian()), c.russian);
        EXPECT_EQ(sheet::FormattedCellText(date, c.format, English), c.english);
        // Both functions must agree on a cell without a format.
        if (!c.format) {
            EXPECT_EQ(sheet::CellText(date, FormatSettings::Russian()), c.russian);
            EXPECT_EQ(sheet::CellText(date, English), c.english);
        }
    }
}

TEST(SheetTableModel, ShowsDatesAsTheirCellsFormatsDo) {
    // The model is given no settings of its own, so the current ones must be Russian for the texts
    // below to hold.
    FormatSettingsGuard russian(FormatSettings::Russian());
    sheet::Workbook book;
    sheet::Worksheet& sheet = book.addSheet("Май");
    sheet.setValue(3, 1, CellValue::Date(DayAndTime));
    sheet.setValue(3, 2, CellValue::Date(DayAndTime));
    sheet.editFormat(3, 2, [](sheet::CellFormat& format) { format.numberFormat = "DD.MM.YYYY"; });
    sheet.setValue(3, 3, CellValue::Date(DayAndTime));
    sheet.editFormat(3, 3,
                     [](sheet::CellFormat& format) { format.numberFormat = "dd.mm.yyyy hh:mm"; });
    spreadsheet::SheetTableModel model;
    model.setSheet(&sheet);
    // Model indexes start at 0 and the sheet's at 1, so row 2, column 0 is the cell set at (3, 1).
    EXPECT_EQ(model.index(2, 0).data(Qt::DisplayRole).toString(), "02.05.2026");
    EXPECT_EQ(model.index(2, 1).data(Qt::DisplayRole).toString(), "02.05.2026");
    EXPECT_EQ(model.index(2, 2).data(Qt::DisplayRole).toString(), "02.05.2026 14:09:30");
    // The value itself keeps its time of day.
    EXPECT_DOUBLE_EQ(sheet.value(3, 1).number, DayAndTime);
}

}  // namespace
