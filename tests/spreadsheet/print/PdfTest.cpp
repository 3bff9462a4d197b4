#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <regex>
#include <sstream>

#include "platform/DateTime.h"

#include "spreadsheet/print/PageLayout.h"
#include "spreadsheet/print/PdfDocument.h"
#include "tests/spreadsheet/SampleBook.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/SeamGuards.h"
#include "tests/support/TempDir.h"

namespace {

std::filesystem::path WriteTestPdf(const sheet::Workbook& book, const TempDir& dir) {
    const auto path = dir.file("book.pdf");
    QFile file(QString::fromStdString(path.string()));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(sheetprint::WritePdf(book, file, "Книга"));
    return path;
}

int Occurrences(const std::string& text, const std::string& what) {
    int count = 0;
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
    EXPECT_NE(PdfText(pdf, firstOfSecond - 1).find("Всего за месяц:"), std::string::npos);
    EXPECT_NE(PdfText(pdf, firstOfSecond).find("Товар №1 «Пример» 0"), std::string::npos);
    EXPECT_NE(PdfText(pdf, pages).find("Итого за период:"), std::string::npos);
}

}  // namespace

namespace {

// The first page as a picture: white margins of 15 mm, the grey heading row across the width
// the columns fill, and text drawn in black.
TEST(PdfTest, TheFirstPageAsAPicture) {
    TempDir dir;
    const auto pdf = WriteTestPdf(*NotebookLikeBook(1, 3), dir);
    const auto prefix = dir.file("page");
    RunTool("pdftoppm",
            {"-gray", "-r", "72", "-f", "1", "-l", "1", "-singlefile",
             QString::fromStdString(pdf.string()), QString::fromStdString(prefix.string())});
    QImage page(QString::fromStdString(prefix.string() + ".pgm"));
    ASSERT_FALSE(page.isNull());
    // A4 at 72 dpi is 595 by 842 pixels; 15 mm are 42 of them.
    EXPECT_EQ(page.size(), QSize(595, 842));
    const int margin = 42;
    auto grey = [&](int x, int y) { return qGray(page.pixel(x, y)); };
    for (int y = 0; y < margin - 1; ++y) {
        for (int x = 0; x < page.width(); ++x)
            ASSERT_EQ(grey(x, y), 255) << x << "," << y;
    }
    int greyRows = 0, darkPixels = 0;
    for (int y = margin; y < page.height() - margin; ++y) {
        int lightGrey = 0;
        for (int x = 0; x < page.width(); ++x) {
            lightGrey += std::abs(grey(x, y) - 192) <= 3;
            darkPixels += grey(x, y) < 64;
        }
        // The heading row (12 points high) is filled across the columns, fitted to the 510
        // points between the margins; its texts break the fill on some of its lines.
        if (lightGrey > 400) ++greyRows;
    }
    EXPECT_GE(greyRows, 5);
    EXPECT_LE(greyRows, 13);
    EXPECT_GT(darkPixels, 500);
}

}  // namespace

namespace {

// Dates with a time of day print as the day alone, as the window shows them.
TEST(PdfTest, DatesPrintTheDayAlone) {
    TempDir dir;
    FormatSettingsGuard russian(FormatSettings::Russian());
    const auto book = NotebookLikeBook(1, 2);
    SetTimeOfDates(*book, EncodeTime(14, 9, 30, 0));
    const std::string text = PdfText(WriteTestPdf(*book, dir));
    EXPECT_NE(text.find("01.01.2026"), std::string::npos) << text;
    EXPECT_NE(text.find("02.01.2026"), std::string::npos) << text;
    EXPECT_EQ(text.find("14:09"), std::string::npos) << text;
}

}  // namespace

namespace {

// The document is PDF/A-1b, for keeping: its metadata says so, and every font it draws with is
// embedded.
TEST(PdfTest, IsPdfA1b) {
    TempDir dir;
    const auto pdf = WriteTestPdf(*NotebookLikeBook(1, 2), dir);
    const QString path = QString::fromStdString(pdf.string());
    const std::string meta = RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), path});
    EXPECT_NE(meta.find("pdfaid:part=\"1\""), std::string::npos) << meta;
    EXPECT_NE(meta.find("pdfaid:conformance=\"B\""), std::string::npos) << meta;
    EXPECT_TRUE(std::regex_search(RunTool(QStringLiteral("pdfinfo"), {path}),
                                  std::regex("PDF version:\\s+1\\.4")));
    const std::string fonts = RunTool(QStringLiteral("pdffonts"), {path});
    std::istringstream lines(fonts);
    std::string line;
    int listed = 0;
    for (int n = 0; std::getline(lines, line); ++n) {
        if (n < 2) continue;  // the heading and its rule
        ++listed;
        EXPECT_NE(line.find(" yes "), std::string::npos) << "not embedded: " << line;
    }
    EXPECT_GT(listed, 0) << fonts;
}

}  // namespace

namespace {

// A goods name as long as the name column is wide, 50 characters, prints whole inside the
// column, as the window's grid shows it: the page measures a character as the font draws it.
TEST(PdfTest, ANameAsWideAsItsColumnPrintsWhole) {
    TempDir dir;
    const auto book = NotebookLikeBook(1, 2);
    const std::string name = "Набор кастрюль эмалированных «Хозяюшка», 3 шт., №2";
    ASSERT_EQ(QString::fromStdString(name).size(), 50);
    ASSERT_EQ(book->sheet(0).columnWidths().at(2), 50);
    book->sheet(0).setText(3, 2, name);
    ASSERT_FALSE(book->sheet(0).value(3, 3).empty()) << "the name runs on into no empty cell";
    const auto pdf = WriteTestPdf(*book, dir);
    const sheetprint::SheetLayout layout = sheetprint::LayOutWorkbook(*book)[0];
    const double left = layout.bodyLeft() + layout.columnLeft(2);
    const double right = layout.bodyLeft() + layout.columnLeft(3);

    // pdftotext's words with their boxes, in points from the page's top left corner.
    const std::string boxes =
        RunTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-bbox"), QStringLiteral("-f"), "1", QStringLiteral("-l"), "1",
                 QString::fromStdString(pdf.string()), QStringLiteral("-")});
    const std::regex word("xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)<");
    std::string printed;
    double first = 0, last = 0;
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word);
         it != std::sregex_iterator(); ++it) {
        const double xMin = QString::fromStdString((*it)[1]).toDouble();
        const double xMax = QString::fromStdString((*it)[2]).toDouble();
        if (xMin < left || xMin > right) continue;
        const std::string text = (*it)[3];
        if (printed.empty() && text != "Набор") continue;
        if (printed.empty()) first = xMin;
        printed += (printed.empty() ? "" : " ") + text;
        last = xMax;
        if (printed.size() >= name.size()) break;
    }
    EXPECT_EQ(printed, "Набор кастрюль эмалированных «Хозяюшка», 3 шт., №2");
    EXPECT_GT(first, left);
    EXPECT_LT(last, right) << "the name ends past its column, at " << last << " of " << right;
}

}  // namespace
