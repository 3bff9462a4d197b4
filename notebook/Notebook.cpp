/*
 * Builds the sales notebook as an Excel workbook with one worksheet per month of the period. All
 * pages get their titles and headings first; then the sales plan is made, and each page is filled
 * day by day with drawn sales, a running row number carrying the position from block to block.
 * Totals gather in one SalesTotals across the pages. At the end the workbook is either saved and
 * Excel closed, or left open with a proposed name and folder.
 */
#include "notebook/Notebook.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <QFileInfo>

#include "automation/OleObject.h"
#include "notebook/DaySales.h"
#include "notebook/MonthNames.h"
#include "notebook/PeriodFigures.h"
#include "notebook/SalesPlan.h"
#include "notebook/SalesTotals.h"
#include "platform/PathSeparator.h"
#include "platform/SheetFilePath.h"

namespace {

constexpr int Centre = -4108;
constexpr int LightGrey = 12632256;
constexpr int ContinuousLine = 1;

constexpr std::array<int, 5> ColumnWidths = {20, 50, 7, 8, 12};
constexpr std::array<const char*, 5> Headings = {"Место", "Наименование товара", "Кол-во", "Цена",
                                                 "Сумма, руб"};

OleObject cell(const OleObject& sheet, int row, int col) {
    return sheet.get("Cells").get("Item", row, col);
}

// Names the worksheet, sets its column widths, its merged title and its heading row; returns
// the heading row's range.
OleObject prepareSheet(const OleObject& sheet, const std::string& monthName) {
    sheet.put("Name", monthName);
    // Every printed page starts with the title and the headings.
    sheet.get("PageSetup").put("PrintTitleRows", "$1:$2");
    // Excel counts columns from 1 and the array from 0, hence c - 1.
    for (int c = 1; c <= int(ColumnWidths.size()); ++c) {
        sheet.get("Columns").get("Item", c).put("ColumnWidth", ColumnWidths[c - 1]);
    }
    OleObject range = sheet.get("Range", "A1:E1");
    range.call("Merge");
    range.put("Value", monthName);
    range.get("Font").put("Size", 12);
    range.get("Font").put("Bold", true);
    range.put("HorizontalAlignment", Centre);
    range.put("VerticalAlignment", Centre);
    range.put("RowHeight", 30);
    for (int c = 1; c <= int(Headings.size()); ++c) {
        cell(sheet, 2, c).put("Value", Headings[c - 1]);
    }
    // The variable moves on from the title to the heading row, which is what the caller gets back.
    range = sheet.get("Range", "A2:E2");
    range.get("Interior").put("Color", LightGrey);
    range.put("HorizontalAlignment", Centre);
    return range;
}

// Writes a trading day's lines from `row` on and its total below them; returns the row after
// the block.
int writeDaySales(const OleObject& sheet, int row, const DaySales& sales) {
    for (const SaleLine& line : sales.Lines) {
        cell(sheet, row, 2).put("Value", line.Name);
        cell(sheet, row, 3).put("Value", line.Quantity);
        cell(sheet, row, 4).put("Value", line.UnitPrice);
        cell(sheet, row, 5).put("Value", line.Sum);
        ++row;
    }
    // The total takes the row after the last line: three lines from row 3 fill rows 3 to 5, the
    // total stands in row 6, and 7 is returned.
    cell(sheet, row, 5).put("Value", sales.Total);
    return row + 1;
}

// A date as the file name holds it: its short date text, with "." for each character that
// cannot stand in a file name here ("/" of formats such as M/d/yy, and NUL).
std::string fileNameDate(TDateTime date, const FormatSettings& settings) {
    std::string text = DateToStr(date, settings);
    // "1/5/24" becomes "1.5.24". A "/" left in would also shift the last slash at which
    // MakeNotebook splits the file name from its folder.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '/' || c == '\0'; }, '.');
    return text;
}

}  // namespace

std::string NotebookFileName(const NotebookInputs& inputs) {
    return inputs.WorkDir + PathSeparator + "copybook" +
           fileNameDate(inputs.BegDate, inputs.Settings) +
           fileNameDate(inputs.EndDate, inputs.Settings) + ".xls";
}

NotebookResult MakeNotebook(const NotebookInputs& inputs, const Goods& goods,
                            RandomGenerator& random) {
    const PeriodFigures figures = ComputePeriodFigures(inputs.BegDate, inputs.EndDate);
    OleObject app = CreateOleObject("Excel.Application");
    app.put("Visible", inputs.Visible);
    // Must be set before Add, which creates the workbook with this many sheets; the loops below
    // address the pages by number.
    app.put("SheetsInNewWorkbook", figures.PageCount);
    app.get("Workbooks").call("Add");

    OleObject headingRow;
    for (int page = 1; page <= figures.PageCount; ++page) {
        const std::string monthName(MonthNames[figures.MonthOfPage(page) - 1]);
        headingRow = prepareSheet(app.get("Worksheets").get("Item", page), monthName);
    }

    // The plan is handed the same random generator as the days' sales below, so moving this call
    // can change what is drawn for a given seed.
    const SalesPlan plan = MakeSalesPlan(inputs.BegDate, inputs.EndDate, inputs.SumText,
                                         inputs.ShareText, inputs.Settings, random);

    SalesTotals totals;
    // Sheet and row outlive the loop because the period total goes below the last page's month
    // total.
    OleObject sheet;
    int row = 3;
    for (int page = 1; page <= figures.PageCount; ++page) {
        sheet = app.get("Worksheets").get("Item", page);
        // Rows 1 and 2 hold the title and the headings.
        row = 3;
        for (const TradingDay& day : PageDays(plan, figures.MonthOfPage(page))) {
            // The date shares the row of the day's first line; writeDaySales writes columns 2 to 5
            // only and leaves it standing.
            cell(sheet, row, 1).put("Value", Variant::FromDate(day.Date));
            const DaySales sales = MakeDaySales(plan.DailyTarget, goods, random);
            row = writeDaySales(sheet, row, sales);
            totals.AddDay(sales);
        }
        cell(sheet, row, 2).put("Value", "Всего за месяц:");
        // Called once a page, after all its days are added; a month without trading days still
        // gets its total line, in row 3.
        cell(sheet, row, 5).put("Value", totals.EndMonth());
    }

    // The page count is at least 1 here: the application refused the sheet count otherwise.
    ++row;
    cell(sheet, row, 2).get("Font").put("Bold", true);
    cell(sheet, row, 5).get("Font").put("Bold", true);
    cell(sheet, row, 2).put("Value", "Итого за период:");
    cell(sheet, row, 5).put("Value", totals.PeriodTotal());

    headingRow.get("Font").put("Name", "Verdana");
    headingRow.get("Font").put("Size", 8);
    for (int border = 1; border <= 4; ++border) {
        headingRow.get("Borders").get("Item", border).put("LineStyle", ContinuousLine);
    }
    // Keeps Excel from stopping at a question, such as whether to replace an existing file, while
    // SaveAs runs.
    app.put("DisplayAlerts", false);

    NotebookResult result;
    result.PeriodTotal = totals.PeriodTotal();
    if (inputs.AutoSave) {
        const std::string file =
            inputs.FileName.empty() ? NotebookFileName(inputs) : inputs.FileName;
        const QString path = QString::fromUtf8(file);
        const OleObject sheets = app.get("Workbooks").get("Item", 1).get("Worksheets");
        const int count = sheets.value("Count").toInt();
        // A CSV file holds one sheet only, so a notebook of several pages is saved sheet by sheet
        // under names made from the sheet names. A notebook of one page goes to the plain path
        // through the other branch.
        if (count > 1 && QFileInfo(path).suffix().compare("csv", Qt::CaseInsensitive) == 0) {
            for (int i = 1; i <= count; ++i) {
                const OleObject each = sheets.get("Item", i);
                result.SavedFiles.push_back(
                    SheetFilePath(path, QString::fromUtf8(each.value("Name").toText()), "csv")
                        .toUtf8()
                        .toStdString());
                each.call("SaveAs", result.SavedFiles.back());
            }
        } else {
            result.SavedFiles.push_back(file);
            app.get("Workbooks").get("Item", 1).call("SaveAs", file);
        }
        app.call("Quit");
    } else {
        // Saved from the window, the notebook is proposed under the name and in the folder
        // that saving it here would have given it.
        const std::string file = NotebookFileName(inputs);
        // A slash is always found, as NotebookFileName puts one after WorkDir, and it is the last
        // because the dates hold none.
        const std::size_t slash = file.rfind('/');
        const OleObject book = app.get("Workbooks").get("Item", 1);
        app.put("DefaultFilePath", file.substr(0, slash));
        // The title is the file name without folder and extension: for
        // "/w/copybook1.1.242.1.24.xls", 27 characters with the last slash at 2, it takes 27 - 2 -
        // 1 - 4 = 20 characters from position 3.
        book.put("Title", file.substr(slash + 1, file.size() - slash - 1 - std::strlen(".xls")));
        // Excel is not told to quit here, so the workbook stays open and the caller gets its name
        // instead of a list of saved files.
        result.BookName = book.value("Name").toText();
    }
    return result;
}
