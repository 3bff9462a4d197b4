#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>

#include "tests/drive/Drive.h"
#include "tests/support/OutsideTools.h"

namespace {

// The default notebook (January to 22 September, nine sheets) left open, then saved, exported,
// printed and previewed through the spreadsheet window's menu as a user would.
TEST(SaveAndPrintDrive, TheDefaultNotebookThroughTheFileMenu) {
    TempDir dir;
    dir.write("goods.txt", "Хлеб|25,5\nМолоко «Домик»|60\nСоль|12\nЧай|99,9\n");
    const std::string d = dir.path().string() + "/";
    const DriveResult run =
        Drive("today 2026-09-30\ncwd " + d + "\nlocale ru_RU\nstart\nset txtE " + d +
              "goods.txt\nclick expTXTdxfCB\nseed 3\ncheck ChB off\n"
              "click GdxfCB\n"
              "menu Предварительный просмотр\n"
              "menu Печать...\n"
              "file " +
              d +
              "printed.pdf\n"
              "menu &Печать…\n"
              "file " +
              d +
              "notebook\n"
              "menu Экспорт в PDF…\n"
              "file " +
              d +
              "sheet 4\n"
              "answer yes\n"
              "menu Сохранить как…\n"
              "file " +
              d +
              "every.csv\n"
              "answer no\n"
              "menu Сохранить как…\n"
              "file " +
              d +
              "copybook 2\n"
              "menu Сохранить как…\n"
              "file " +
              d +
              "copybook.ods\n"
              "menu Сохранить как...\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = run.lines();
    ASSERT_EQ(lines.size(), 5u) << run.out;
    std::smatch match;
    ASSERT_TRUE(std::regex_match(lines[0], match, std::regex("preview: (\\d+) pages"))) << lines[0];
    const int pages = std::stoi(match[1]);
    EXPECT_GE(pages, 9);
    EXPECT_EQ(lines[1], "message: Принтер не установлен.");
    EXPECT_EQ(lines[2], "print: " + d + "printed.pdf " + std::to_string(pages) + " pages");
    for (int i : {3, 4}) {
        EXPECT_EQ(lines[i],
                  "question: Формат CSV сохраняет один лист. Сохранить только лист «Январь» или "
                  "каждый лист в отдельный файл?");
    }

    // The PDF: every page opens with its month's title and the headings and counts through the
    // whole notebook; the last carries the period total; the fonts are embedded.
    const auto pdf = dir.file("notebook.pdf");
    ASSERT_EQ(PdfPageCount(pdf), pages);
    EXPECT_EQ(PdfPageCount(dir.file("printed.pdf")), pages);
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const std::string text = PdfText(pdf, page);
        EXPECT_NE(text.find("Наименование товара"), std::string::npos);
        EXPECT_NE(text.find("Страница " + std::to_string(page) + " из " + std::to_string(pages)),
                  std::string::npos);
    }
    const std::string all = PdfText(pdf);
    for (const char* month : {"Январь", "Май", "Сентябрь", "Молоко «Домик»", "Всего за месяц:"})
        EXPECT_NE(all.find(month), std::string::npos) << month;
    EXPECT_NE(PdfText(pdf, pages).find("Итого за период:"), std::string::npos);
    // pdffonts: name, type, encoding, then "emb", "sub", "uni", the object's number and generation.
    const QStringList fonts =
        QString::fromStdString(RunTool("pdffonts", {QString::fromStdString(pdf.string())}))
            .split(u'\n', Qt::SkipEmptyParts)
            .mid(2);
    EXPECT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts) {
        const QStringList fields = font.split(u' ', Qt::SkipEmptyParts);
        ASSERT_GE(fields.size(), 5);
        EXPECT_EQ(fields[fields.size() - 5], "yes") << font.toStdString();
        EXPECT_EQ(fields[fields.size() - 3], "yes") << font.toStdString();
    }

    // The sheet shown, January, as delimited text that Python's csv module reads.
    const QJsonObject csv = ReadWithPython("csv_dump.py", dir.file("sheet.csv"));
    const QJsonArray rows = csv["rows"].toArray();
    ASSERT_GT(rows.size(), 3);
    EXPECT_EQ(rows[0].toArray()[0].toString(), "Январь");
    EXPECT_EQ(rows[1].toArray(),
              QJsonArray({"Место", "Наименование товара", "Кол-во", "Цена", "Сумма, руб"}));
    EXPECT_TRUE(QRegularExpression("^\\d\\d\\.01\\.2026$")
                    .match(rows[2].toArray()[0].toString())
                    .hasMatch());

    // Every sheet to a file of its own: the nine months, the period total on the last.
    EXPECT_FALSE(std::filesystem::exists(dir.file("every.csv")));
    for (const char* month : {"Январь", "Май", "Сентябрь"}) {
        const QJsonArray sheetRows =
            ReadWithPython("csv_dump.py", dir.file(std::string("every-") + month + ".csv"))["rows"]
                .toArray();
        ASSERT_GT(sheetRows.size(), 3) << month;
        EXPECT_EQ(sheetRows[0].toArray()[0].toString().toStdString(), month);
    }
    EXPECT_NE(ReadFileBytes(dir.file("every-Сентябрь.csv")).find("Итого за период:"),
              std::string::npos);
    EXPECT_EQ(ReadFileBytes(dir.file("every-Январь.csv")).find("Итого за период:"),
              std::string::npos);

    // .xlsx and .ods, both with the nine sheets and the print titles on each.
    const QJsonArray xlsx =
        ReadWithPython("openpyxl_dump.py", dir.file("copybook.xlsx"))["sheets"].toArray();
    ASSERT_EQ(xlsx.size(), 9);
    const QJsonArray ods =
        ReadWithPython("odf_dump.py", dir.file("copybook.ods"))["sheets"].toArray();
    ASSERT_EQ(ods.size(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(xlsx[i].toObject()["titles"].toString(), "$1:$2");
        EXPECT_EQ(ods[i].toObject()["titles"].toArray(), QJsonArray({1, 2}));
        EXPECT_EQ(xlsx[i].toObject()["name"], ods[i].toObject()["name"]);
    }
}

}  // namespace

namespace {

// Days picked in the period dialog carry its pickers' time of day into the notebook's dates;
// the value keeps it, the exported sheet shows the day alone.
TEST(SaveAndPrintDrive, PickedDaysExportTheirDatesWithoutTheTime) {
    TempDir dir;
    dir.write("goods.txt", "Хлеб|25,5\nМолоко|60\n");
    const std::vector<std::string> lines =
        RunStarted(dir,
                   "today 2026-05-15\nset txtE goods.txt\nclick expTXTdxfCB\n"
                   "click SPdxfCB\npick BegDTP 2026-05-02\npick EndDTP 2026-05-31\nclick ApplayB\n"
                   "seed 5\ncheck ChB off\nclick GdxfCB\nshow workbook\n"
                   "file sheet 4\nmenu Сохранить как…\n");
    const auto date = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("cell 3 1 date ", 0) == 0;
    });
    ASSERT_NE(date, lines.end());
    const double value = std::stod(date->substr(std::string("cell 3 1 date ").size()));
    EXPECT_GT(value - std::floor(value), 0.5) << "the pickers' time of day, after noon";

    const QJsonArray rows = ReadWithPython("csv_dump.py", dir.file("sheet.csv"))["rows"].toArray();
    int dates = 0;
    for (qsizetype row = 2; row < rows.size(); ++row) {
        const QString first = rows[row].toArray()[0].toString();
        if (first.isEmpty()) continue;
        ++dates;
        EXPECT_TRUE(QRegularExpression("^\\d\\d\\.05\\.2026$").match(first).hasMatch())
            << first.toStdString();
    }
    EXPECT_GT(dates, 1);
}

}  // namespace
