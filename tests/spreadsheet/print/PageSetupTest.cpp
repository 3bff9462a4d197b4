#include <gtest/gtest.h>

#include <regex>

#include "spreadsheet/objects/SaveFormats.h"
#include "spreadsheet/objects/WorkbookFiles.h"
#include "spreadsheet/print/PageLayout.h"
#include "tests/spreadsheet/SampleBook.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/Readers.h"
#include "tests/support/TempDir.h"

namespace {

const FormatSettings Russian{',', "dd.MM.yyyy"};
const char* const Headings[] = {"Место", "Наименование товара", "Кол-во", "Цена", "Сумма, руб"};

// The PDF LibreOffice prints of the file, or nothing without LibreOffice.
std::optional<std::filesystem::path> PrintedByLibreOffice(const std::filesystem::path& file,
                                                          const TempDir& work) {
    if (!ConvertWithLibreOffice(file, work, "pdf")) return std::nullopt;
    return work.file("converted") / (file.stem().string() + ".pdf");
}

class SavedPageSetup : public testing::TestWithParam<const char*> {};

// Printed by LibreOffice, every saved format gives the pages the program prints: A4 portrait,
// one page wide with all five columns, the titles on every page and "Страница N из M" below,
// within a page of the program's own count. So does the file opened and saved again.
TEST_P(SavedPageSetup, LibreOfficePrintsThePagesTheProgramPrints) {
    TempDir dir;
    const auto book = NotebookLikeBook(3, 40);
    const int pages = sheetprint::PageCount(sheetprint::LayOutWorkbook(*book));
    const auto saved = dir.file(std::string("book.") + GetParam());
    spreadsheet::WriteWorkbookFile(*book, saved.string(), 0, Russian);
    const auto reopened = spreadsheet::ReadWorkbookFile(saved.string(), Russian);
    // The widths and the heights set come back as they were, the other rows automatic.
    for (int i = 0; i < book->sheetCount(); ++i) {
        EXPECT_EQ(reopened.book->sheet(i).columnWidths(), book->sheet(i).columnWidths());
        EXPECT_EQ(reopened.book->sheet(i).rowHeights(), book->sheet(i).rowHeights());
    }
    const auto again = dir.file(std::string("again.") + GetParam());
    spreadsheet::WriteWorkbookFile(*reopened.book, again.string(), 0, Russian);

    for (const auto& file : {saved, again}) {
        SCOPED_TRACE(file.filename().string());
        TempDir work;
        const auto pdf = PrintedByLibreOffice(file, work);
        if (!pdf) GTEST_SKIP() << "LibreOffice is not installed";
        const int printed = PdfPageCount(*pdf);
        EXPECT_LE(std::abs(printed - pages), 1)
            << printed << " pages, the program prints " << pages;
        EXPECT_EQ(PdfPageSize(*pdf), "595 x 842");
        for (int page : {1, 2, printed}) {
            SCOPED_TRACE("page " + std::to_string(page));
            const std::string text = PdfText(*pdf, page);
            for (const char* heading : Headings)
                EXPECT_NE(text.find(heading), std::string::npos) << text;
            EXPECT_NE(
                text.find("Страница " + std::to_string(page) + " из " + std::to_string(printed)),
                std::string::npos)
                << text;
        }
    }
}

// A page set-up other than the program's own goes into the file as it is: landscape A5 with
// margins of 10 mm at 200 % prints on pages of that size, the columns no longer one page wide,
// so on more than twice the pages fitting takes, still with the footer.
TEST_P(SavedPageSetup, AChangedPageSetupIsTheOneLibreOfficePrints) {
    TempDir dir;
    const auto book = NotebookLikeBook(1, 40);
    sheet::PageSetup setup;
    setup.orientation = sheet::PageSetup::Orientation::Landscape;
    setup.paperSize = sheet::PaperA5;
    setup.leftMargin = setup.rightMargin = setup.topMargin = setup.bottomMargin =
        10 * sheet::PointsPerMm;
    setup.zoom = 200;
    const auto fitted = dir.file(std::string("fitted.") + GetParam());
    spreadsheet::WriteWorkbookFile(*book, fitted.string(), 0, Russian);
    book->sheet(0).setPageSetup(setup);
    const auto changed = dir.file(std::string("changed.") + GetParam());
    spreadsheet::WriteWorkbookFile(*book, changed.string(), 0, Russian);

    TempDir work;
    const auto fittedPdf = PrintedByLibreOffice(fitted, work);
    if (!fittedPdf) GTEST_SKIP() << "LibreOffice is not installed";
    const auto changedPdf = PrintedByLibreOffice(changed, work);
    ASSERT_TRUE(changedPdf);
    EXPECT_EQ(PdfPageSize(*changedPdf), "595 x 420");
    // The program prints on that paper too, at that scale.
    const auto own = dir.file(std::string("own-") + GetParam() + ".pdf");
    spreadsheet::WriteWorkbookFile(*book, own.string(), 0, Russian);
    EXPECT_EQ(PdfPageSize(own), "595 x 420");
    EXPECT_EQ(PdfPageCount(own), sheetprint::PageCount(sheetprint::LayOutWorkbook(*book)));
    EXPECT_EQ(sheetprint::LayOutWorkbook(*book)[0].scale(), 2);
    EXPECT_GT(PdfPageCount(*changedPdf), 2 * PdfPageCount(*fittedPdf));
    EXPECT_NE(PdfText(*changedPdf, 1).find("Страница 1 из "), std::string::npos);
}

// The page set-up a file holds is the one its workbook opens with, sheet by sheet, so that a
// workbook opened and saved again keeps it: each kind of set-up on a sheet of its own.
TEST_P(SavedPageSetup, APageSetupReadFromTheFileIsTheOneSaved) {
    TempDir dir;
    const auto book = NotebookLikeBook(3, 5);
    sheet::PageSetup landscape;
    landscape.orientation = sheet::PageSetup::Orientation::Landscape;
    landscape.paperSize = sheet::PaperA5;
    landscape.leftMargin = 10 * sheet::PointsPerMm;
    landscape.rightMargin = 12 * sheet::PointsPerMm;
    landscape.topMargin = 14 * sheet::PointsPerMm;
    landscape.bottomMargin = 16 * sheet::PointsPerMm;
    landscape.zoom = 200;
    sheet::PageSetup letter;
    letter.paperSize = sheet::PaperLetter;
    letter.leftMargin = letter.rightMargin = letter.topMargin = letter.bottomMargin =
        20 * sheet::PointsPerMm;
    letter.fitToPagesTall = 2;
    book->sheet(1).setPageSetup(landscape);
    book->sheet(2).setPageSetup(letter);
    const sheet::PageSetup written[] = {sheet::PageSetup(), landscape, letter};
    const auto saved = dir.file(std::string("book.") + GetParam());
    spreadsheet::WriteWorkbookFile(*book, saved.string(), 0, Russian);
    const auto reopened = spreadsheet::ReadWorkbookFile(saved.string(), Russian);
    ASSERT_EQ(reopened.book->sheetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("sheet " + std::to_string(i + 1));
        const sheet::PageSetup& read = reopened.book->sheet(i).pageSetup();
        const sheet::PageSetup& was = written[i];
        EXPECT_EQ(read.orientation, was.orientation);
        EXPECT_EQ(read.paperSize, was.paperSize);
        EXPECT_NEAR(read.leftMargin, was.leftMargin, 0.05);
        EXPECT_NEAR(read.rightMargin, was.rightMargin, 0.05);
        EXPECT_NEAR(read.topMargin, was.topMargin, 0.05);
        EXPECT_NEAR(read.bottomMargin, was.bottomMargin, 0.05);
        EXPECT_EQ(read.zoom, was.zoom);
        if (!was.zoom) {
            EXPECT_EQ(read.fitToPagesWide, was.fitToPagesWide);
            EXPECT_EQ(read.fitToPagesTall, was.fitToPagesTall);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, SavedPageSetup, testing::Values("xls", "xlsx", "ods"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
