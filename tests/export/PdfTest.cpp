/*
 * Prints a two-sheet sample workbook to a PDF, extracts the text page by page and checks titles,
 * page numbers and totals. The expected page numbers come from a layout computed separately from
 * the same workbook, so the test fixes only a minimum of three pages for the first sheet. Pages
 * count from 1 across both sheets.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <regex>

#include "spreadsheet/print/PageLayout.h"
#include "spreadsheet/print/PdfDocument.h"
#include "tests/export/OutsideTools.h"
#include "tests/export/SampleBook.h"
#include "tests/support/TempDir.h"

namespace {

// Uses EXPECT because gtest's ASSERT macros need a function returning void, so the path is
// returned even after a failed write. The QFile is closed on return, before a caller reads the
// PDF.
std::filesystem::path WriteTestPdf(const sheet::Workbook& book, const TempDir& dir) {
    const auto path = dir.file("book.pdf");
    QFile file(QString::fromStdString(path.string()));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(sheetprint::WritePdf(book, file, "Книга"));
    return path;
}

int Occurrences(const std::string& text, const std::string& what) {
    int count = 0;
    // Stepping on by one byte counts overlapping matches too: "aa" is found twice in "aaa".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

TEST(PdfTest, EveryPageRepeatsTheTitlesAndCountsThroughTheWholeWorkbook) {
    TempDir dir;
    // 40 days of five rows each do not fit on one page.
    const auto book = NotebookLikeBook(2, 40);
    const auto pdf = WriteTestPdf(*book, dir);
    const auto layout = sheetprint::LayOutWorkbook(*book);
    const int pages = sheetprint::PageCount(layout);
    ASSERT_GE(layout[0].pages().size(), 3u);
    EXPECT_EQ(PdfPageCount(pdf), pages);

    int page = 0;
    for (int s = 0; s < 2; ++s) {
        for (std::size_t i = 0; i < layout[s].pages().size(); ++i) {
            ++page;
            SCOPED_TRACE("page " + std::to_string(page));
            const std::string text = PdfText(pdf, page);
            EXPECT_EQ(Occurrences(text, s == 0 ? "Январь" : "Февраль"), 1);
            EXPECT_EQ(Occurrences(text, "Наименование товара"), 1);
            EXPECT_EQ(Occurrences(text, "Страница " + std::to_string(page) + " из " +
                                            std::to_string(pages)),
                      1);
        }
    }
    // Each sheet starts a page of its own: the second sheet's first day is on the page after
    // the first sheet's month total.
    const int firstOfSecond = int(layout[0].pages().size()) + 1;
    // If the first sheet has 3 pages, firstOfSecond is 4 and the month total must be on page 3.
    EXPECT_NE(PdfText(pdf, firstOfSecond - 1).find("Всего за месяц:"), std::string::npos);
    EXPECT_NE(PdfText(pdf, firstOfSecond).find("Товар №1 «Пример» 0"), std::string::npos);
    EXPECT_NE(PdfText(pdf, pages).find("Итого за период:"), std::string::npos);
}

}  // namespace
