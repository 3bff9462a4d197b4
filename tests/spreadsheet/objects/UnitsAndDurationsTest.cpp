// Prices whose formats hold units, dates with their time, elapsed times: the same sheet that
// openpyxl writes as .xlsx, LibreOffice saves as Excel 97-2003 and .ods, and Gnumeric as
// Excel 95 (BIFF7, in Windows-1251 under Russian settings) reads the same in every kind, numbers as
// numbers, dates whole, durations as the numbers they are.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "platform/FormatSettings.h"
#include "spreadsheet/model/CellText.h"
#include "spreadsheet/objects/WorkbookFiles.h"
#include "tests/support/Python.h"
#include "tests/support/Readers.h"

namespace {

using sheet::CellValue;

constexpr const char* UnitsScript = R"(
import datetime, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Прайс"
cells = [
    (1237.56, '0.00" sqm"'), (1237.56, '0.00" m/s"'), (1237.56, '0" items"'),
    (1237.56, '0.00\\ \\m\\/\\s'), (1.5, '[h]:mm:ss'), (10.632, '[hh]:mm:ss'),
    (45000.25, 'hh:mm;@'), (41333.5, 'dd.mm.yyyy'),
    (datetime.time(10, 10, 10, 600000), 'hh:mm:ss.000'),
]
for row, (value, code) in enumerate(cells, start=1):
    ws.cell(row=row, column=1, value=value).number_format = code
ws["A10"] = "Хлеб"
wb.save("units.xlsx")
mac = openpyxl.Workbook()
mac.epoch = openpyxl.utils.datetime.CALENDAR_MAC_1904
mac.active["A1"] = 10.632
mac.active["A1"].number_format = "[h]:mm:ss"
mac.active["A2"] = 1.25
mac.active["A2"].number_format = "dd.mm.yyyy hh:mm"
mac.save("mac.xlsx")
)";

constexpr double TenTenTen = (10 * 3600 + 10 * 60 + 10.6) / 86400;

void ExpectUnitsAndDurations(const sheet::Worksheet& sheet) {
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(sheet.value(row, 1), CellValue::Double(1237.56)) << row;
    EXPECT_EQ(sheet.value(5, 1), CellValue::Double(1.5));
    EXPECT_EQ(sheet::FormattedCellText(sheet.value(5, 1), sheet.format(5, 1).numberFormat,
                                       FormatSettings::Russian()),
              "36:00:00");
    EXPECT_NEAR(sheet.value(6, 1).number, 10.632, 1e-9);
    EXPECT_EQ(sheet.value(6, 1).type, CellValue::Type::Double);
    EXPECT_EQ(sheet.value(7, 1), CellValue::Date(45000.25));
    EXPECT_EQ(sheet.value(8, 1), CellValue::Date(41333.5));
    EXPECT_NEAR(sheet.value(9, 1).number, TenTenTen, 1e-9);
    EXPECT_EQ(sheet.value(9, 1).type, CellValue::Type::Date);
    EXPECT_EQ(sheet.value(10, 1), CellValue::Text("Хлеб"));
}

TEST(UnitsAndDurations, ReadTheSameInEveryKind) {
    TempDir dir;
    if (!RunPython(dir, UnitsScript)) return;
    {
        SCOPED_TRACE("xlsx");
        ExpectUnitsAndDurations(
            spreadsheet::ReadWorkbookFile(dir.file("units.xlsx").string()).book->sheet(0));
    }
    for (const auto& [format, name] :
         {std::pair{"xls:MS Excel 97", "units.xls"}, std::pair{"ods", "units.ods"}}) {
        SCOPED_TRACE(name);
        const auto converted = ConvertWithLibreOffice(dir.file("units.xlsx"), dir, format);
        if (!converted) GTEST_SKIP() << "soffice is not installed";
        const auto path = dir.write(name, *converted);
        ExpectUnitsAndDurations(spreadsheet::ReadWorkbookFile(path.string()).book->sheet(0));
    }
    const auto biff7 = ConvertWithGnumeric(dir.file("units.xlsx"), dir.file("units95.xls"),
                                           "Gnumeric_Excel:excel_biff7");
    if (!biff7) GTEST_SKIP() << "ssconvert is not installed";
    {
        SCOPED_TRACE("units95.xls");
        ExpectUnitsAndDurations(spreadsheet::ReadWorkbookFile(biff7->string()).book->sheet(0));
    }
    // xlrd reads it as an Excel 95 workbook in Windows-1251, the same values.
    const QJsonObject read = ReadWithXlrd(*biff7, true);
    EXPECT_EQ(read["biff"].toInt(), 50);
    EXPECT_EQ(read["codepage"].toInt(), 1251);
    const QJsonObject cells = read["sheets"].toArray()[0].toObject()["cells"].toObject();
    EXPECT_EQ(cells["0,0"].toArray()[1].toDouble(), 1237.56);
    EXPECT_EQ(cells["4,0"].toArray()[1].toDouble(), 1.5);
    EXPECT_EQ(cells["7,0"].toArray()[1].toDouble(), 41333.5);
    EXPECT_EQ(cells["9,0"].toArray()[1].toString(), QStringLiteral("Хлеб"));
}

// In the 1904 date system an elapsed time is the same number; a date moves by 1462 days.
TEST(UnitsAndDurations, ElapsedTimeOfThe1904SystemIsNotMoved) {
    TempDir dir;
    if (!RunPython(dir, UnitsScript)) return;
    const auto read = spreadsheet::ReadWorkbookFile(dir.file("mac.xlsx").string());
    EXPECT_EQ(read.book->sheet(0).value(1, 1), CellValue::Double(10.632));
    EXPECT_EQ(read.book->sheet(0).value(2, 1), CellValue::Date(1.25 + 1462));
}

}  // namespace
