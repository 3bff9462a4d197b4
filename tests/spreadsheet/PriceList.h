#pragma once

// The price list that the tests of every kind start from, as openpyxl writes it to
// "prices.xlsx": formulas without their results (A4, B4, C4, D4, B8), a date with its time
// (A5), a boolean (B5), a time of day (A6), an error value (B6), a date before March 1900 (A7)
// and one after (A8), a merged title (A1:C1) in bold 14-point Arial centred at the top, a
// yellow fill with a dashed left and a thin bottom border (B2), the number format "0.00"
// (B3), column A 30 wide as the file stores it, row 1 30 points high, print title rows 1 to
// 2; and a second sheet with a cell past the grid (C70000) and one inside it (B2).
inline constexpr const char* PriceListScript = R"(
import datetime, openpyxl
from openpyxl.styles import Alignment, Border, Font, PatternFill, Side
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Прайс"
ws["A1"] = "Прайс-лист"
ws["A1"].font = Font(name="Arial", size=14, bold=True)
ws["A1"].alignment = Alignment(horizontal="center", vertical="top")
ws.merge_cells("A1:C1")
ws["A2"] = "Товар"
ws["B2"] = "Цена"
ws["B2"].fill = PatternFill("solid", fgColor="FFFF00")
ws["B2"].border = Border(bottom=Side(style="thin"), left=Side(style="dashed"))
ws["A3"] = "Хлеб"
ws["B3"] = 45.5
ws["B3"].number_format = "0.00"
ws["A4"] = '=A3&" белый"'
ws["B4"] = "=B3*2"
ws["C4"] = "=1/0"
ws["D4"] = "=B3>1"
ws["A5"] = datetime.datetime(2024, 3, 5, 14, 30)
ws["A5"].number_format = "dd.mm.yyyy hh:mm"
ws["B5"] = True
ws["A6"] = datetime.time(9, 5)
ws["B6"] = "#DIV/0!"
ws["A7"] = datetime.date(1900, 1, 15)
ws["A7"].number_format = "dd.mm.yyyy"
ws["A8"] = datetime.date(2024, 3, 5)
ws["A8"].number_format = "dd.mm.yyyy"
ws["B8"] = "=A8+1"
ws["B8"].number_format = "dd.mm.yyyy"
ws.column_dimensions["A"].width = 30
ws.row_dimensions[1].height = 30
ws.print_title_rows = "1:2"
second = wb.create_sheet("Второй")
second["C70000"] = "далеко"
second["B2"] = "рядом"
wb.save("prices.xlsx")
)";
