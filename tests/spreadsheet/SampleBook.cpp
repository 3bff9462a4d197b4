/*
 * Builds a sales workbook in memory whose values follow from the sheet, day and line numbers, so
 * that tests can name the expected cells exactly. LayOut prepares the title and headings of a
 * sheet, then one row counter walks down through the day blocks while the sums pass from day to
 * month to period. The second function moves the dates of a finished book to another time of day.
 */
#include "tests/spreadsheet/SampleBook.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using sheet::CellValue;

constexpr int LightGrey = 12632256;
constexpr double Widths[] = {20, 50, 7, 8, 12};
const char* const Headings[] = {"Место", "Наименование товара", "Кол-во", "Цена", "Сумма, руб"};
const char* const Months[] = {"Январь", "Февраль", "Март", "Апрель", "Май", "Июнь"};

void LayOut(sheet::Worksheet& sheet, int month) {
    for (int col = 1; col <= 5; ++col)
        sheet.setColumnWidth(col, Widths[col - 1]);
    sheet.merge({1, 1, 1, 5});
    sheet.setValue(1, 1, CellValue::Text(Months[month % 6]));
    // The title's format goes on all five cells of the merged range, though A1 alone holds its
    // text.
    for (int col = 1; col <= 5; ++col) {
        sheet.editFormat(1, col, [](sheet::CellFormat& format) {
            format.size = 12;
            format.bold = true;
            format.hAlign = sheet::AlignCenter;
            format.vAlign = sheet::AlignCenter;
        });
        sheet.setValue(2, col, CellValue::Text(Headings[col - 1]));
        sheet.editFormat(2, col, [](sheet::CellFormat& format) {
            format.fillColor = LightGrey;
            format.hAlign = sheet::AlignCenter;
        });
    }
    sheet.setRowHeight(1, 30);
    sheet.setPrintTitles(sheet::RowSpan{1, 2});
}

}  // namespace

std::unique_ptr<sheet::Workbook> NotebookLikeBook(int sheets, int days) {
    auto book = std::make_unique<sheet::Workbook>();
    double period = 0;
    for (int s = 0; s < sheets; ++s) {
        sheet::Worksheet& sheet = book->addSheet(Months[s % 6]);
        LayOut(sheet, s);
        // A day takes four rows, three goods lines and its total. With two days the blocks start
        // at rows 3 and 7, the month total stands in row 11 and the period total in row 12.
        int row = 3;
        double month = 0;
        for (int day = 0; day < days; ++day) {
            // 46023 is 1 January 2026. Sheets start 31 days apart whatever the month's length, so
            // the third one starts on 4 March.
            sheet.setValue(row, 1, CellValue::Date(46023 + s * 31 + day));
            double total = 0;
            for (int line = 0; line < 3; ++line, ++row) {
                const int quantity = 1 + (day + line) % 4;
                const double price = 12.5 + line * 7 + day % 5;
                sheet.setValue(row, 2,
                               CellValue::Text("Товар №" + std::to_string(line + 1) + " «Пример» " +
                                               std::to_string(day)));
                sheet.setValue(row, 3, CellValue::Int(quantity));
                sheet.setValue(row, 4, CellValue::Double(price));
                sheet.setValue(row, 5, CellValue::Double(price * quantity));
                total += price * quantity;
            }
            sheet.setValue(row++, 5, CellValue::Double(total));
            month += total;
        }
        sheet.setValue(row, 2, CellValue::Text("Всего за месяц:"));
        sheet.setValue(row, 5, CellValue::Double(month));
        period += month;
        if (s + 1 == sheets) {
            ++row;
            for (int col : {2, 5})
                sheet.editFormat(row, col, [](sheet::CellFormat& format) { format.bold = true; });
            sheet.setValue(row, 2, CellValue::Text("Итого за период:"));
            sheet.setValue(row, 5, CellValue::Double(period));
            for (int col = 1; col <= 5; ++col) {
                sheet.editFormat(2, col, [](sheet::CellFormat& format) {
                    format.fontName = "Verdana";
                    format.size = 8;
                    format.borders = {1, 1, 1, 1};
                });
            }
        }
    }
    // Filling the book must not count as a change by the user.
    book->setChanged(false);
    return book;
}

void SetTimeOfDates(sheet::Workbook& book, double timeOfDay) {
    for (int s = 0; s < book.sheetCount(); ++s) {
        sheet::Worksheet& sheet = book.sheet(s);
        // The cells are collected first and rewritten afterwards, so that no value is set while
        // forEachCell still walks the sheet. The floor drops an earlier time of day: 46023.25
        // moved to 0.5 gives 46023.5, and a second call replaces the time instead of adding to it.
        std::vector<std::pair<int, int>> dates;
        sheet.forEachCell([&](int row, int col, const CellValue& value, const sheet::CellFormat&) {
            if (value.type == CellValue::Type::Date) dates.emplace_back(row, col);
        });
        for (const auto& [row, col] : dates)
            sheet.setValue(row, col,
                           CellValue::Date(std::floor(sheet.value(row, col).number) + timeOfDay));
    }
}
