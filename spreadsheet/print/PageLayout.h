#pragma once

#include <optional>
#include <vector>

#include "spreadsheet/model/Workbook.h"

// Where the cells of a workbook fall on printed pages: each worksheet from a new page in tab
// order, on the paper and within the margins of its page set-up, its columns scaled by the
// set-up's zoom or to fit its pages (both axes by the same factor, a whole percentage, never
// enlarged when fitting), its print title rows repeated at the top of every page, and a row never
// split across two pages. Lengths are in points (1/72 inch).
namespace sheetprint {

// One worksheet laid out for printing: the columns and rows it prints, their sizes once scaled
// and the pages its rows fall on.
class SheetLayout {
public:
    // Rows first..last (from 1) of one page, below the title rows when `titles` is set.
    struct Page {
        int first, last;
        bool titles;
    };

    explicit SheetLayout(const sheet::Worksheet& sheet);

    const sheet::Worksheet& sheet() const { return *sheet_; }
    // The paper as it lies, and the part of it inside the margins.
    sheet::PaperSize paper() const { return paper_; }
    double bodyLeft() const { return sheet_->pageSetup().leftMargin; }
    double bodyTop() const { return sheet_->pageSetup().topMargin; }
    double bodyWidth() const;
    double bodyHeight() const;
    // The last row and column printed (0 for an empty worksheet, which prints one empty page).
    int lastRow() const { return lastRow_; }
    int lastCol() const { return lastCol_; }
    double scale() const { return scale_; }
    // The left edge of column c (from 1; c = lastCol + 1 gives the right edge of the last one)
    // and the scaled height of row r, from the top left corner of the page's body.
    double columnLeft(int col) const { return columnLeft_[col - 1]; }
    double rowHeight(int row) const { return rowHeight_[row - 1]; }
    const std::optional<sheet::RowSpan>& titles() const { return titles_; }
    double titlesHeight() const;
    const std::vector<Page>& pages() const { return pages_; }

private:
    // The smallest scale a sheet prints at.
    static constexpr double MinimumScale = 0.1;

    double fittedScale(double width, const std::vector<double>& heights) const;
    // Columns of `widths` and rows of `heights` (points, at full scale) at the layout's scale.
    void scaleTo(const std::vector<double>& widths, const std::vector<double>& heights);
    void paginate();

    const sheet::Worksheet* sheet_;
    sheet::PaperSize paper_;
    int lastRow_ = 0;
    int lastCol_ = 0;
    double scale_ = 1;
    std::vector<double> columnLeft_;
    std::vector<double> rowHeight_;
    std::optional<sheet::RowSpan> titles_;
    std::vector<Page> pages_;
};

// Every worksheet of a workbook laid out, in tab order.
std::vector<SheetLayout> LayOutWorkbook(const sheet::Workbook& book);
// The number of pages the workbook prints on.
int PageCount(const std::vector<SheetLayout>& sheets);

}  // namespace sheetprint
