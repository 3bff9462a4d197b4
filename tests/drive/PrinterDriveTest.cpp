#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <regex>

#include "tests/drive/Drive.h"
#include "tests/support/CupsPrinter.h"
#include "tests/support/OutsideTools.h"

namespace {

// Page `page` of a PDF as poppler draws it, turned as the page says, at 30 dots an inch.
QImage PageImage(const std::filesystem::path& pdf, int page, const TempDir& work) {
    const std::string stem = (work.path() / ("page-" + std::to_string(page))).string();
    RunTool("pdftoppm",
            {"-r", "30", "-f", QString::number(page), "-l", QString::number(page), "-singlefile",
             "-png", QString::fromStdString(pdf.string()), QString::fromStdString(stem)});
    return QImage(QString::fromStdString(stem + ".png"));
}

// The share of pixels of two pictures of one size whose grey differs by more than a tenth.
double DifferentShare(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull()) return 1;
    long different = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            different += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 25;
    }
    return double(different) / (a.width() * a.height());
}

// The default notebook printed through «Печать…» on a CUPS queue of the virtual PDF printer,
// set up in the print dialog as landscape, two copies. CUPS records the job with its two
// copies; the PDF the printer wrote holds both, collated, on landscape pages that look as the
// pages of the program's own PDF of the notebook, now set up so, whose text pdftotext reads:
// the title rows and «Страница N из M» on every page. (cups-pdf makes its PDF from PostScript,
// whose text pdftotext cannot read back, so its pages are compared as pictures.)
TEST(PrinterDrive, TheDefaultNotebookPrintsOnACupsQueueAsTheUserSetsItUp) {
    CupsPrinter printer;
    if (!printer.missing().empty()) GTEST_SKIP() << printer.missing();
    TempDir dir;
    dir.write("goods.txt", "Хлеб|25,5\nМолоко «Домик»|60\nСоль|12\nЧай|99,9\n");
    const std::string d = dir.path().string() + "/";
    const std::vector<std::string> lines =
        RunStarted(dir, "today 2026-09-30\nset txtE " + d +
                            "goods.txt\nclick expTXTdxfCB\nseed 3\ncheck ChB off\nclick GdxfCB\n"
                            "printer " +
                            printer.queue() +
                            "\nprint-option orientation landscape\nprint-option copies 2\n"
                            "menu Печать…\nfile " +
                            d + "own\nmenu Экспорт в PDF…\n");
    ASSERT_EQ(lines.size(), 1u);
    std::smatch match;
    ASSERT_TRUE(std::regex_match(lines[0], match,
                                 std::regex("print: printer " + printer.queue() + " (\\d+) pages")))
        << lines[0];
    const int pages = std::stoi(match[1]);
    EXPECT_GE(pages, 9);

    const QJsonArray jobs = printer.finishedJobs()["jobs"].toArray();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0]["state"].toInt(), 9);
    EXPECT_EQ(jobs[0]["copies"].toInt(), 2);

    // The program's own PDF, landscape now as the user chose.
    const auto own = dir.file("own.pdf");
    ASSERT_EQ(PdfPageCount(own), pages);
    EXPECT_EQ(PdfPageSize(own), "842 x 595");
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const std::string text = PdfText(own, page);
        EXPECT_NE(text.find("Наименование товара"), std::string::npos);
        EXPECT_NE(text.find("Страница " + std::to_string(page) + " из " + std::to_string(pages)),
                  std::string::npos);
    }

    std::vector<std::filesystem::path> printed;
    for (const auto& entry : std::filesystem::directory_iterator(printer.out()))
        printed.push_back(entry.path());
    ASSERT_EQ(printed.size(), 1u);
    ASSERT_EQ(PdfPageCount(printed[0]), 2 * pages);
    TempDir work;
    for (int page : {1, 2, pages, pages + 1, 2 * pages}) {
        SCOPED_TRACE("printed page " + std::to_string(page));
        const QImage shown = PageImage(printed[0], page, work);
        EXPECT_GT(shown.width(), shown.height());
        EXPECT_LT(DifferentShare(shown, PageImage(own, (page - 1) % pages + 1, work)), 0.005);
    }
}

}  // namespace
