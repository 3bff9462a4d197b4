#include "spreadsheet/xlsx/XlsxSave.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "spreadsheet/files/DateFormat.h"
#include "spreadsheet/files/SaveTime.h"
#include "spreadsheet/files/SerialDate.h"
#include "spreadsheet/model/Defaults.h"
#include "spreadsheet/xlsx/XlsxFormats.h"

namespace xlsx {

namespace {

constexpr double PointsPerInch = 72;

// The first failure of a run of calls, raised once the run is over.
class Failures {
public:
    void check(lxw_error error, const std::string& where) {
        if (error != LXW_NO_ERROR) fail(where + ": " + lxw_strerror(error));
    }
    void fail(const std::string& reason) {
        // Later reasons are dropped, as the first is the one nearest the cause. An empty string
        // stands for no failure, so a reason must have text.
        if (first_.empty()) first_ = reason;
    }
    void raise() const {
        if (!first_.empty()) throw std::runtime_error(first_);
    }

private:
    std::string first_;
};

// Takes the model's numbers, which start at 1: row 3, column 2 gives "B3".
std::string CellName(int row, int col) {
    return sheet::ColumnName(col) + std::to_string(row);
}

void WriteSheet(lxw_worksheet* out, const sheet::Worksheet& sheet, XlsxFormats& formats,
                Failures& failures) {
    const sheet::PageSetup& setup = sheet.pageSetup();
    worksheet_set_paper(out, uint8_t(setup.paperSize));
    if (setup.orientation == sheet::PageSetup::Orientation::Landscape) worksheet_set_landscape(out);
    worksheet_set_margins(out, setup.leftMargin / PointsPerInch, setup.rightMargin / PointsPerInch,
                          setup.topMargin / PointsPerInch, setup.bottomMargin / PointsPerInch);
    if (setup.zoom) {
        worksheet_set_print_scale(out, uint16_t(*setup.zoom));
    } else {
        worksheet_fit_to_pages(out, uint16_t(setup.fitToPagesWide.value_or(0)),
                               uint16_t(setup.fitToPagesTall.value_or(0)));
    }
    failures.check(worksheet_set_footer(out, sheet::PageFooterCode), "колонтитул");
    if (const auto& titles = sheet.printTitles()) {
        failures.check(
            worksheet_repeat_rows(out, lxw_row_t(titles->first - 1), lxw_row_t(titles->last - 1)),
            "строки заголовков");
    }
    for (const auto& [col, width] : sheet.columnWidths()) {
        failures.check(
            worksheet_set_column(out, lxw_col_t(col - 1), lxw_col_t(col - 1), width, nullptr),
            "ширина столбца " + sheet::ColumnName(col));
    }
    for (const auto& [row, height] : sheet.rowHeights())
        failures.check(worksheet_set_row(out, lxw_row_t(row - 1), height, nullptr),
                       "высота строки " + std::to_string(row));
    // libxlsxwriter merges a range with a text: merge with an empty one, then write the value.
    for (const sheet::CellRange& merged : sheet.merges()) {
        const sheet::CellValue anchor = sheet.value(merged.row1, merged.col1);
        failures.check(
            worksheet_merge_range(out, lxw_row_t(merged.row1 - 1), lxw_col_t(merged.col1 - 1),
                                  lxw_row_t(merged.row2 - 1), lxw_col_t(merged.col2 - 1), "",
                                  formats.get(sheet.format(merged.row1, merged.col1), anchor)),
            "объединение " + sheet::RangeAddress(merged));
    }
    sheet.forEachCell([&](int r, int c, const sheet::CellValue& value,
                          const sheet::CellFormat& cellFormat) {
        const lxw_row_t row = lxw_row_t(r - 1);
        const lxw_col_t col = lxw_col_t(c - 1);
        lxw_format* format = formats.get(cellFormat, value);
        lxw_error error = LXW_NO_ERROR;
        switch (value.type) {
            case sheet::CellValue::Type::Empty:
                error = worksheet_write_blank(out, row, col, format);
                break;
            case sheet::CellValue::Type::Text:
                error = worksheet_write_string(out, row, col, value.text.c_str(), format);
                break;
            case sheet::CellValue::Type::Int:
            case sheet::CellValue::Type::Double:
                error = worksheet_write_number(out, row, col, value.number, format);
                break;
            case sheet::CellValue::Type::Date:
                // The serial, which the 1900 system counts a day behind before March.
                error = worksheet_write_number(
                    out, row, col,
                    sheetfiles::SerialFromDateValue(value.number, sheetfiles::DateSystem::From1900),
                    format);
                break;
            case sheet::CellValue::Type::Bool:
                error = worksheet_write_boolean(out, row, col, value.number != 0, format);
                break;
        }
        failures.check(error, "ячейка " + CellName(r, c));
    });
    // Rows whose height was never set are as high as the default font needs, not as
    // libxlsxwriter's own default; it writes that height on each of them as a set one, which
    // the reader knows by the sheet's default height.
    worksheet_set_default_row(out, spreadsheet::DefaultRowHeight, LXW_FALSE);
}

}  // namespace

void WriteXlsx(const sheet::Workbook& book, const std::string& path,
               const FormatSettings& settings) {
    lxw_workbook* out = workbook_new(path.c_str());
    if (!out) throw std::runtime_error("не хватает памяти");
    Failures failures;
    // The document's creation and change time, which libxlsxwriter would take from the clock.
    lxw_doc_properties properties{};
    properties.created = files::SaveTime();
    failures.check(workbook_set_properties(out, &properties), "свойства книги");
    // The workbook's normal font, the one the spreadsheet applications measure its column widths
    // in, is the default font of the cells rather than libxlsxwriter's: its first format, the
    // normal style's, is given that font before any other format is made.
    lxw_format* normal = STAILQ_FIRST(out->formats);
    format_set_font_name(normal, spreadsheet::DefaultFontName);
    format_set_font_size(normal, spreadsheet::DefaultFontSize);
    XlsxFormats formats(out, sheetfiles::ExcelDateFormat(settings.ShortDateFormat));
    for (int i = 0; i < book.sheetCount(); ++i) {
        const sheet::Worksheet& sheet = book.sheet(i);
        lxw_worksheet* worksheet = workbook_add_worksheet(out, sheet.name().c_str());
        if (!worksheet) {
            failures.fail("лист «" + sheet.name() + "» не принят");
            continue;
        }
        WriteSheet(worksheet, sheet, formats, failures);
    }
    // The file is written only now; a file system error leaves errno behind.
    errno = 0;
    const lxw_error closed = workbook_close(out);
    if (closed == LXW_ERROR_CREATING_XLSX_FILE || closed == LXW_ERROR_CREATING_TMPFILE ||
        closed == LXW_ERROR_ZIP_FILE_OPERATION || closed == LXW_ERROR_ZIP_CLOSE) {
        if (errno != 0) throw std::system_error(errno, std::generic_category());
    }
    failures.check(closed, "запись файла");
    failures.raise();
}

}  // namespace xlsx
