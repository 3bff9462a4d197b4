#include "spreadsheet/print/PageLayout.h"

#include <algorithm>

#include "spreadsheet/look/RowHeights.h"
#include "spreadsheet/model/Defaults.h"

namespace sheetprint {

SheetLayout::SheetLayout(const sheet::Worksheet& sheet)
    : sheet_(&sheet), paper_(sheet.pageSetup().paper()) {
    lastRow_ = sheet.lastRow();
    lastCol_ = sheet.lastCol();
    for (const sheet::CellRange& merged : sheet.merges()) {
        lastRow_ = std::max(lastRow_, merged.row2);
        lastCol_ = std::max(lastCol_, merged.col2);
    }
    if (const auto& titles = sheet.printTitles(); titles && titles->first <= lastRow_) {
        titles_ = sheet::RowSpan{titles->first, std::min(titles->last, lastRow_)};
    }

    std::vector<double> widths(lastCol_,
                               spreadsheet::ColumnWidthPoints(spreadsheet::DefaultColumnWidth));
    for (const auto& [col, width] : sheet.columnWidths()) {
        if (col <= lastCol_) widths[col - 1] = spreadsheet::ColumnWidthPoints(width);
    }
    double total = 0;
    for (double width : widths)
        total += width;
    const sheet::PageSetup& setup = sheet.pageSetup();
    rowHeight_ = spreadsheet::ShownRowHeights(sheet, lastRow_);
    if (setup.zoom) {
        scale_ = *setup.zoom / 100.0;
    } else {
        if (setup.fitToPagesWide && total > *setup.fitToPagesWide * bodyWidth())
            scale_ = *setup.fitToPagesWide * bodyWidth() / total;
        double height = 0;
        for (double row : rowHeight_)
            height += row;
        if (setup.fitToPagesTall && height * scale_ > *setup.fitToPagesTall * bodyHeight())
            scale_ = *setup.fitToPagesTall * bodyHeight() / height;
    }

    columnLeft_.reserve(lastCol_ + 1);
    double left = 0;
    columnLeft_.push_back(0);
    for (double width : widths) {
        left += width * scale_;
        columnLeft_.push_back(left);
    }
    for (double& height : rowHeight_)
        height *= scale_;
    paginate();
}

double SheetLayout::bodyWidth() const {
    const sheet::PageSetup& setup = sheet_->pageSetup();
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
    const double titles = titlesHeight();
    int row = 1;
    do {
        const int first = row;
        const bool repeat = titles_ && first > titles_->last;
        const double room = bodyHeight() - (repeat ? titles : 0);
        double used = 0;
        while (row <= lastRow_ && (row == first || used + rowHeight(row) <= room)) {
            used += rowHeight(row);
            ++row;
        }
        pages_.push_back({first, std::max(first, row - 1), repeat});
    } while (row <= lastRow_);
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
