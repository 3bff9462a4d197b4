#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/drive/Drive.h"
#include "tests/drive/TetradProcess.h"
#include "tests/support/Python.h"

// The program in the sessions of users' desktops: the same goods, period, sum, share and seed,
// typed in each locale's own syntax, give the same notebook files byte for byte, in the batch
// mode and in the window, and every outside reader reads the prices with their kopecks (the
// Generator draws its unit prices in halves of a rouble below the goods' prices).

namespace {

struct SessionCase {
    const char* locale;  // as LC_ALL names it
    char decimal;        // the decimal separator a user there types
};

const SessionCase Sessions[] = {
    {"C.UTF-8", ','},
    {"ru_RU.UTF-8", ','},
    {"en_US.UTF-8", '.'},
    {"de_DE.UTF-8", ','},
};

// A number typed with the session's decimal separator.
std::string Typed(std::string number, char decimal) {
    for (char& c : number)
        if (c == '.') c = decimal;
    return number;
}

std::filesystem::path GoodsFile(const TempDir& dir, char decimal) {
    return dir.write("goods.txt", "Хлеб|" + Typed("35.50", decimal) + "\nМолоко|" +
                                      Typed("119.99", decimal) + "\nСоль|12\n");
}

// The prices column of every sheet of the three files as openpyxl, xlrd and odfpy read it.
const char* const ReadPrices = R"(
import json, sys
import openpyxl, xlrd
from odf.opendocument import load
from odf.table import Table, TableRow, TableCell
prices = {}
book = openpyxl.load_workbook("notebook.xlsx")
prices["xlsx"] = sorted({r[3] for s in book.worksheets for r in s.iter_rows(min_row=3, values_only=True)
                         if isinstance(r[3], (int, float))})
book = xlrd.open_workbook("notebook.xls")
prices["xls"] = sorted({v for s in book.sheets() for v in s.col_values(3, 2) if isinstance(v, float)})
found = set()
for table in load("notebook.ods").spreadsheet.getElementsByType(Table):
    for row in table.getElementsByType(TableRow):
        cells = row.getElementsByType(TableCell)
        column = 0
        for cell in cells:
            if column == 3 and cell.getAttribute("valuetype") == "float":
                found.add(float(cell.getAttribute("value")))
            column += int(cell.getAttribute("numbercolumnsrepeated") or 1)
prices["ods"] = sorted(found)
open("prices.json", "w").write(json.dumps(prices, sort_keys=True))
)";

TEST(Sessions, NotebooksAreTheSameBytesInEveryLocale) {
    std::map<std::string, std::string> first;
    for (const SessionCase& session : Sessions) {
        SCOPED_TRACE(session.locale);
        TempDir dir;
        const auto goods = GoodsFile(dir, session.decimal);
        for (const char* extension : {"xls", "xlsx", "ods"}) {
            const std::string out = std::string("notebook.") + extension;
            const ProgramRun run = RunTetrad(
                dir,
                {"--notebook", "--goods", QString::fromStdString(goods.string()), "--month", "3",
                 "--year", "2026", "--sum", "20000", "--share",
                 QString::fromStdString(Typed("0.6", session.decimal)), "--seed", "7", "--out",
                 QString::fromStdString(out)},
                {}, {QStringLiteral("LC_ALL=") + session.locale, "SOURCE_DATE_EPOCH=1767225600"});
            ASSERT_EQ(run.exitCode, 0) << run.err;
            // The saved file's path, a tab and the period total, which is the same everywhere.
            const std::string total = run.out.substr(run.out.find('\t') + 1);
            const auto [firstTotal, totalIsFirst] = first.emplace("total", total);
            if (!totalIsFirst) {
                EXPECT_EQ(total, firstTotal->second);
            }
            const std::string bytes = ReadFileBytes(dir.file(out));
            const auto [kept, isFirst] = first.emplace(extension, bytes);
            if (!isFirst) {
                EXPECT_TRUE(kept->second == bytes) << out << " differs";
            }
        }
        ASSERT_TRUE(RunPython(dir, ReadPrices));
        EXPECT_EQ(ReadFileBytes(dir.file("prices.json")),
                  R"({"ods": [12.0, 35.5, 119.5], "xls": [12.0, 35.5, 119.5], )"
                  R"("xlsx": [12, 35.5, 119.5]})");
    }
}

TEST(Sessions, TheWindowsNotebookIsTheSameBytesInEveryLocale) {
    std::string first;
    for (const SessionCase& session : Sessions) {
        SCOPED_TRACE(session.locale);
        TempDir dir;
        const auto goods = GoodsFile(dir, session.decimal);
        const DriveResult window = Drive(
            "today 2026-03-15\ncwd " + dir.path().string() + "\nlocale " + session.locale +
            "\nstart\nset txtE " + goods.string() + "\nclick expTXTdxfCB\nset SE 20000\nset DE " +
            Typed("0.6", session.decimal) + "\nseed 7\nclick GdxfCB\n");
        ASSERT_EQ(window.exitCode, 0) << window.err;
        EXPECT_EQ(window.out, "") << "the window showed a message";
        std::string saved;
        for (const std::string& name : dir.names())
            if (name.rfind("copybook", 0) == 0) saved = ReadFileBytes(dir.file(name));
        ASSERT_FALSE(saved.empty()) << "no notebook saved";
        if (first.empty()) first = saved;
        EXPECT_TRUE(saved == first) << "the notebook differs";
    }
}

}  // namespace
