#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/drive/TetradProcess.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/Readers.h"

namespace {

const char* const Headings[] = {"Место", "Наименование товара", "Кол-во", "Цена", "Сумма, руб"};

// The default notebook (January to 30 September, the default sum and share) made by the batch
// mode into `out`.
void MakeDefaultNotebook(const TempDir& dir, const std::string& out) {
    const ProgramRun run =
        RunTetrad(dir, {"--notebook", "--goods", Path(dir.file("goods.txt")), "--from",
                        "01.01.2026", "--to", "30.09.2026", "--sum", "20000", "--share", "0,6",
                        "--seed", "3", "--out", Path(dir.file(out))});
    ASSERT_EQ(run.exitCode, 0) << run.err;
}

class PrintedElsewhere : public testing::TestWithParam<const char*> {};

// The default notebook saved as a workbook and printed by LibreOffice takes the pages the
// program prints it on, within one, with all five columns, the headings and "Страница N из M"
// on every page.
TEST_P(PrintedElsewhere, TheDefaultNotebookTakesTheProgramsPages) {
    TempDir dir;
    dir.write("goods.txt", "Хлеб|25,5\nМолоко «Домик»|60\nСоль|12\nЧай|99,9\n");
    MakeDefaultNotebook(dir, "own.pdf");
    const std::string workbook = std::string("notebook.") + GetParam();
    MakeDefaultNotebook(dir, workbook);
    const int own = PdfPageCount(dir.file("own.pdf"));
    ASSERT_GE(own, 9);

    const auto printed = ConvertWithLibreOffice(dir.file(workbook), dir, "pdf");
    if (!printed) GTEST_SKIP() << "LibreOffice is not installed";
    const auto pdf = dir.write("printed.pdf", *printed);
    const int pages = PdfPageCount(pdf);
    EXPECT_LE(std::abs(pages - own), 1) << pages << " pages, the program prints " << own;
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const std::string text = PdfText(pdf, page);
        for (const char* heading : Headings)
            EXPECT_NE(text.find(heading), std::string::npos) << text;
        EXPECT_NE(text.find("Страница " + std::to_string(page) + " из " + std::to_string(pages)),
                  std::string::npos)
            << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, PrintedElsewhere, testing::Values("xls", "xlsx", "ods"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
