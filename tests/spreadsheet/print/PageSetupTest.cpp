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

// pdfinfo's page size in whole points, as "595 x 842".
std::string PageSize(const std::filesystem::path& pdf) {
    const std::string info =
        RunTool(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf.string())});
    std::smatch match;
    if (!std::regex_search(info, match, std::regex("Page size:\\s+([0-9.]+) x ([0-9.]+)")))
        return {};
    // QString reads the numbers without regard to the process's locale.
    const auto points = [](const std::string& number) {
        return std::to_string(std::lround(QString::fromStdString(number).toDouble()));
    };
    return points(match[1]) + " x " + points(match[2]);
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
        EXPECT_EQ(PageSize(*pdf), "595 x 842");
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
    EXPECT_EQ(PageSize(*changedPdf), "595 x 420");
    // The program prints on that paper too, at that scale.
    const auto own = dir.file(std::string("own-") + GetParam() + ".pdf");
    spreadsheet::WriteWorkbookFile(*book, own.string(), 0, Russian);
    EXPECT_EQ(PageSize(own), "595 x 420");
    EXPECT_EQ(PdfPageCount(own), sheetprint::PageCount(sheetprint::LayOutWorkbook(*book)));
    EXPECT_EQ(sheetprint::LayOutWorkbook(*book)[0].scale(), 2);
    EXPECT_GT(PdfPageCount(*changedPdf), 2 * PdfPageCount(*fittedPdf));
    EXPECT_NE(PdfText(*changedPdf, 1).find("Страница 1 из "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Formats, SavedPageSetup, testing::Values("xls", "xlsx", "ods"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
