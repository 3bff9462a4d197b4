/*
 * Turns a worksheet into scaled columns, scaled rows and a list of page row ranges. The
 * constructor drives it all: it finds the last row and column to print, gathers full-scale sizes,
 * settles the scale, then scales and paginates. Pagination reads the scaled row heights, so it has
 * to follow each scaling. Only rows are split into pages; the columns stay together on every page.
 */
#include "spreadsheet/print/PageLayout.h"

#include <algorithm>
#include <cmath>

#include "spreadsheet/files/ColumnWidths.h"
#include "spreadsheet/model/Defaults.h"
#include "spreadsheet/model/RowHeights.h"

namespace sheetprint {

SheetLayout::SheetLayout(const sheet::Worksheet& sheet)
    : sheet_(&sheet), paper_(sheet.pageSetup().paper()) {
    lastRow_ = sheet.lastRow();
    lastCol_ = sheet.lastCol();
    // A merged range can reach past the last row or column the sheet reports, and it is to print
    // whole.
    for (const sheet::CellRange& merged : sheet.merges()) {
        lastRow_ = std::max(lastRow_, merged.row2);
        lastCol_ = std::max(lastCol_, merged.col2);
    }
    // Titles starting below the last row are dropped, and titles running past it are cut: rows 1
    // to 3 on a sheet of two rows become 1 to 2.
    if (const auto& titles = sheet.printTitles(); titles && titles->first <= lastRow_) {
        titles_ = sheet::RowSpan{titles->first, std::min(titles->last, lastRow_)};
    }

    std::vector<double> widths(lastCol_,
                               sheetfiles::PointsOfColumnWidth(spreadsheet::DefaultColumnWidth));
    for (const auto& [col, width] : sheet.columnWidths()) {
        if (col <= lastCol_) widths[col - 1] = sheetfiles::PointsOfColumnWidth(width);
    }
    double total = 0;
    for (double width : widths)
        total += width;
    const sheet::PageSetup& setup = sheet.pageSetup();
    const std::vector<double> heights = spreadsheet::ShownRowHeights(sheet, lastRow_);
    scale_ = setup.zoom ? *setup.zoom / 100.0 : fittedScale(total, heights);
    scaleTo(widths, heights);
    paginate();
    // Fitted to its width alone, a sheet prints two points smaller where that saves it a page,
    // as LibreOffice prints such a sheet.
    if (!setup.zoom && !setup.fitToPagesTall && scale_ > MinimumScale + 0.02) {
        // The trial scales the same full-size widths and heights again, so the two reductions do
        // not compound: 0.85 is tried as 0.83. With no page saved, this layout keeps its own
        // scale.
        SheetLayout smaller = *this;
        smaller.scale_ = std::round(scale_ * 100 - 2) / 100;
        smaller.scaleTo(widths, heights);
        smaller.paginate();
        if (smaller.pages_.size() < pages_.size()) *this = std::move(smaller);
    }
}

// The largest whole percentage, at most 100, at which the columns fit the pages wide and the
// rows the pages tall the set-up asks for.
double SheetLayout::fittedScale(double width, const std::vector<double>& heights) const {
    const sheet::PageSetup& setup = sheet_->pageSetup();
    double fit = 1;
    if (setup.fitToPagesWide && width > 0)
        fit = std::min(fit, *setup.fitToPagesWide * bodyWidth() / width);
    double height = 0;
    for (double row : heights)
        height += row;
    if (setup.fitToPagesTall && height > 0)
        fit = std::min(fit, *setup.fitToPagesTall * bodyHeight() / height);
    // The tiny addition keeps rounding errors from costing a percent: 0.57 * 100 comes out just
    // under 57. A body 500 points wide and columns of 640 give 0.78125, so 0.78.
    return std::max(MinimumScale, std::floor(fit * 100 + 1e-9) / 100);
}

void SheetLayout::scaleTo(const std::vector<double>& widths, const std::vector<double>& heights) {
    columnLeft_.clear();
    columnLeft_.reserve(lastCol_ + 1);
    double left = 0;
    // One entry more than there are columns: the last is the right edge of the last column.
    columnLeft_.push_back(0);
    for (double width : widths) {
        left += width * scale_;
        columnLeft_.push_back(left);
    }
    rowHeight_.clear();
    rowHeight_.reserve(heights.size());
    for (double height : heights)
        rowHeight_.push_back(height * scale_);
}

double SheetLayout::bodyWidth() const {
    const sheet::PageSetup& setup = sheet_->pageSetup();
    // Margins wider than the paper still leave one point, so the fitted scale never comes from a
    // zero or negative width.
    return std::max(1.0, paper_.width - setup.leftMargin - setup.rightMargin);
}

double SheetLayout::bodyHeight() const {
    const sheet::PageSetup& setup = sheet_->pageSetup();
    return std::max(1.0, paper_.height - setup.topMargin - setup.bottomMargin);
}

double SheetLayout::titlesHeight() const {
    double height = 0;
    for (int row = titles_ ? titles_->first : 1; titles_ && row <= titles_->last; ++row)
        height += rowHeight(row);
    return height;
}

// Rows go onto a page while they fit below the titles it repeats; a row taller than a whole
// page gets a page of its own.
void SheetLayout::paginate() {
    pages_.clear();
    const double titles = titlesHeight();
    int row = 1;
    do {
        const int first = row;
        // A page that starts inside the title rows prints them as its own rows, so they are not
        // repeated there.
        const bool repeat = titles_ && first > titles_->last;
        const double room = bodyHeight() - (repeat ? titles : 0);
        double used = 0;
        // The first row is taken whatever its height, so each page moves on by a row. With 700
        // points of room and rows of 300, a page takes two.
        while (row <= lastRow_ && (row == first || used + rowHeight(row) <= room)) {
            used += rowHeight(row);
            ++row;
        }
        pages_.push_back({first, std::max(first, row - 1), repeat});
    } while (row <= lastRow_);
    // The range 1 to 0 makes the empty sheet's one page hold no rows.
    if (lastRow_ == 0) pages_.back().last = 0;
}

std::vector<SheetLayout> LayOutWorkbook(const sheet::Workbook& book) {
    std::vector<SheetLayout> sheets;
    sheets.reserve(book.sheetCount());
    for (int i = 0; i < book.sheetCount(); ++i)
        sheets.emplace_back(book.sheet(i));
    return sheets;
}

int PageCount(const std::vector<SheetLayout>& sheets) {
    int count = 0;
    for (const SheetLayout& sheet : sheets)
        count += int(sheet.pages().size());
    return count;
}

}  // namespace sheetprint
