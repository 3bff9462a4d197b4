#include "fuzz/ValidInputs.h"

#include <fstream>
#include <string>
#include <vector>

#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/xls/XlsFile.h"
#include "tests/database/TableWriters.h"

void WriteValidDbase(const std::filesystem::path& file) {
    std::vector<DbaseColumn> columns = {{"NAME", 'C', 12},   {"PRICE", 'N', 10, 2},
                                        {"DAY", 'D', 8},     {"FLAG", 'L', 1},
                                        {"RATE", 'F', 8, 3}, {"NOTE", 'M', 10}};
    TableRows rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back({std::string("\xcc\xee\xeb\xee\xea\xee"), 1.5 * i, DateValue{45000.0 + i},
                        double(i % 2), 0.125 * i, std::string("7")});
    }
    WriteDbaseTable(file, "LDID/201", columns, rows, {1});
}

void WriteValidParadox(const std::filesystem::path& file) {
    std::vector<ParadoxColumn> columns = {
        {"Name", pxfAlpha, 12},  {"Price", pxfNumber, 8},   {"Count", pxfLong, 4},
        {"Day", pxfDate, 4},     {"Sum", pxfBCD, 2},        {"Memo", pxfMemoBLOb, 14},
        {"Flag", pxfLogical, 1}, {"When", pxfTimestamp, 8}, {"Small", pxfShort, 2}};
    TableRows rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back({std::string("\xcc\xee\xeb\xee\xea\xee"), 1.5 * i, double(i),
                        DateValue{45000.0 + i}, 2.25 * i, std::string("memo"), double(i % 2),
                        DateValue{45000.5 + i}, double(-i)});
    }
    WriteParadoxTable(file, 1251, columns, rows);
}

// Texts in the shared strings, numbers, dates, booleans, formats, merged cells, two sheets.
void WriteValidXls(const std::filesystem::path& file) {
    sheet::Workbook book;
    auto& first = book.addSheet("Январь");
    first.setColumnWidth(2, 50);
    first.merge({1, 1, 1, 5});
    first.setValue(1, 1, sheet::CellValue::Text("Январь"));
    first.setValue(3, 1, sheet::CellValue::Date(38355.5));
    first.setValue(3, 2, sheet::CellValue::Text("Хлеб"));
    first.setValue(3, 3, sheet::CellValue::Int(3));
    first.setValue(3, 4, sheet::CellValue::Double(12.5));
    first.setValue(4, 5, sheet::CellValue::Bool(true));
    first.editFormat(2, 2, [](sheet::CellFormat& f) { f.fillColor = 12632256; });
    book.addSheet("Итоги").setValue(2, 2, sheet::CellValue::Text("Итого за период:"));
    xls::SaveWorkbook(book, file.string());
}

// Records with blanks, a CR LF, a Windows-1251 name and no line end after the last.
void WriteValidGoodsText(const std::filesystem::path& file) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        << " Хлеб белый | 25,5\r\n\xcc\xee\xeb\xee\xea\xee|60\n\nСоль|12";
}
