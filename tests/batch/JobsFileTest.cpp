#include <gtest/gtest.h>

#include "batch/JobsFile.h"

#include <filesystem>

#include "tests/support/TempDir.h"

namespace {

// Unwraps a successful parse. On an error it records a failure and returns no records, so the
// caller's own checks still run.
std::vector<DelimitedRecord> Records(const QByteArray& text) {
    auto parsed = ParseDelimited(text, ';');
    if (auto* error = std::get_if<JobsFileError>(&parsed)) {
        ADD_FAILURE() << error->message.toStdString();
        return {};
    }
    return std::get<std::vector<DelimitedRecord>>(parsed);
}

TEST(ParseDelimited, QuotesKeepSeparatorsLineEndsAndDoubledQuotes) {
    // The byte order mark is a literal of its own because the "a" after it would otherwise be read
    // as another hex digit of the last escape.
    const auto records = Records(
        "\xEF\xBB\xBF"
        "a;\"b;c\";\"say \"\"hi\"\"\"\r\n\r\n\"two\nlines\";;\n;x\n\"\"");
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].line, 1);
    EXPECT_EQ(records[0].fields, (QStringList{"a", "b;c", "say \"hi\""}));
    EXPECT_EQ(records[1].line, 3);
    EXPECT_EQ(records[1].fields, (QStringList{"two\nlines", "", ""}));
    EXPECT_EQ(records[2].line, 5);
    EXPECT_EQ(records[2].fields, (QStringList{"", "x"}));
    // A quoted empty field makes a record where a blank line does not, even with no line end after
    // it.
    EXPECT_EQ(records[3].fields, (QStringList{""}));
    EXPECT_EQ(Records("Хлеб;1\n")[0].fields, (QStringList{"Хлеб", "1"}));
}

TEST(ParseDelimited, RefusesBrokenQuotes) {
    for (const auto& [text, message] :
         {std::pair{"a;\"open\n", "Строка 1: кавычка не закрыта."},
          std::pair{"a\n\"b\"c;d\n",
                    "Строка 2: после закрывающей кавычки нужен «;» или конец строки."}}) {
        auto parsed = ParseDelimited(text, ';');
        ASSERT_TRUE(std::holds_alternative<JobsFileError>(parsed)) << text;
        EXPECT_EQ(std::get<JobsFileError>(parsed).message.toStdString(), message);
    }
}

TEST(ReadJobs, RowsBecomeOptionsWithPathsFromTheJobsFolder) {
    auto read = ReadJobs(
        "Out;goods;from;to;sum;share;price_column;start_row\n"
        "a.xls;/g/goods.xls;01.03.2026;31.03.2026;-5;0,6;F;\n"
        "../b.xls;g.txt;01.04.2026;;1;0,6;;\n",
        "/jobs/here");
    ASSERT_TRUE(std::holds_alternative<std::vector<Job>>(read))
        << std::get<JobsFileError>(read).message.toStdString();
    const auto& jobs = std::get<std::vector<Job>>(read);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].row, 1);
    EXPECT_EQ(jobs[0].line, 2);
    EXPECT_EQ(jobs[0].out, "a.xls");
    EXPECT_EQ(jobs[0].outPath, "/jobs/here/a.xls");
    EXPECT_EQ(jobs[1].row, 2);
    EXPECT_EQ(jobs[0].options,
              (QStringList{"--out=/jobs/here/a.xls", "--goods=/g/goods.xls", "--from=01.03.2026",
                           "--to=31.03.2026", "--sum=-5", "--share=0,6", "--price-column=F"}));
    EXPECT_EQ(jobs[1].options, (QStringList{"--out=/jobs/b.xls", "--goods=/jobs/here/g.txt",
                                            "--from=01.04.2026", "--sum=1", "--share=0,6"}));
}

TEST(ReadJobs, RefusesTheWholeFileForABadHeaderRowOrOut) {
    const QByteArray header = "goods;from;to;sum;share;out\n";
    for (const auto& [text, message] : {
             std::pair{QByteArray(""), "В файле заданий нет заголовка."},
             std::pair{QByteArray("goods;from;to;sum;share\n"),
                       "В заголовке файла заданий нет столбца «out»."},
             std::pair{QByteArray("goods;from;to;sum;share;out;colour\n"),
                       "Неизвестный столбец «colour» в заголовке файла заданий; известны: goods, "
                       "start_row, price_column, driver, name_field, price_field, table, from, "
                       "to, month, year, sum, share, seed, out."},
             std::pair{QByteArray("goods;from;to;sum;share;out;GOODS\n"),
                       "Столбец «GOODS» дважды в заголовке файла заданий."},
             std::pair{header + "g.txt;1;2;3;4\n", "Строка 2: 5 полей, а в заголовке 6."},
             std::pair{header + "g.txt;;;1;0,6;x/../a.xls\n\ng.txt;;;1;0,6;a.xls\n",
                       "Задания в строках 2 и 4 сохраняют в один файл «a.xls»."},
         }) {
        auto read = ReadJobs(text, "/jobs");
        ASSERT_TRUE(std::holds_alternative<JobsFileError>(read)) << text.toStdString();
        EXPECT_EQ(std::get<JobsFileError>(read).message.toStdString(), message);
    }
}

// No job saves over an input of the run: the jobs file, or the goods file of any job (its own
// or another's), under whatever name.
TEST(OutputOverInput, RefusesAJobThatWouldReplaceTheJobsFileOrAnyGoodsFile) {
    TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string());
    dir.write("goods.txt", "Хлеб|1\n");
    dir.write("prices.xls", "x");
    std::filesystem::create_symlink("prices.xls", dir.file("alias.xls"));
    const QByteArray header = "goods;from;to;sum;share;out\n";
    const QByteArray first = "goods.txt;01.03.2026;31.03.2026;1;0,6;march.xls\n";
    const QString aroundGoods =
        QString::fromStdString("../" + dir.path().filename().string() + "/goods.txt");
    struct Case {
        QString goods, out;
        bool refused;
    };
    for (const Case& c : {
             Case{"prices.xls", "jobs.csv", true},
             Case{"goods.txt", "./goods.txt", true},
             Case{"prices.xls", aroundGoods, true},
             Case{"prices.xls", "alias.xls", true},
             Case{"goods.txt", "alias.xls", false},
             Case{"goods.txt", "april.xls", false},
         }) {
        SCOPED_TRACE((c.goods + " → " + c.out).toStdString());
        auto read = ReadJobs(
            header + first + (c.goods + ";01.04.2026;30.04.2026;1;0,6;" + c.out + "\n").toUtf8(),
            folder);
        ASSERT_TRUE(std::holds_alternative<std::vector<Job>>(read));
        const auto refusal =
            OutputOverInput(std::get<std::vector<Job>>(read), folder + "/jobs.csv");
        if (c.refused) {
            ASSERT_TRUE(refusal.has_value());
            EXPECT_EQ(refusal->message,
                      "Строка 3: Файл тетради «" + c.out + "» совпадает с входным файлом.");
        } else {
            EXPECT_FALSE(refusal.has_value()) << refusal->message.toStdString();
        }
    }
}

// Rows are numbered in the whole file, from 1 after the header, over empty lines and rows of
// several lines; a shard takes every count-th of them from its part on.
TEST(ShardJobs, TakesTheRowsOfItsPartCountedInTheWholeFile) {
    auto outOf = [](int row) { return QString::number(row) + (row == 3 ? "\n" : "") + ".xls"; };
    QByteArray text = "goods;from;to;sum;share;out\n";
    for (int row = 1; row <= 7; ++row) {
        text += "g.txt;;;1;0,6;\"" + outOf(row).toUtf8() + "\"\n";
        if (row == 4) text += "\n";
    }
    auto read = ReadJobs(text, "/jobs");
    ASSERT_TRUE(std::holds_alternative<std::vector<Job>>(read))
        << std::get<JobsFileError>(read).message.toStdString();
    const auto& jobs = std::get<std::vector<Job>>(read);
    EXPECT_EQ(jobs[4].line, 8);
    EXPECT_EQ(jobs[4].row, 5);
    const std::pair<Shard, std::vector<int>> cases[] = {
        {{1, 1}, {1, 2, 3, 4, 5, 6, 7}},
        {{1, 3}, {1, 4, 7}},
        {{2, 3}, {2, 5}},
        {{3, 3}, {3, 6}},
        {{7, 7}, {7}},
        {{2, 9}, {2}},
        {{9, 9}, {}},
    };
    for (const auto& [shard, rows] : cases) {
        std::vector<int> taken;
        for (const Job& job : ShardJobs(jobs, shard)) {
            taken.push_back(job.row);
            EXPECT_EQ(job.outPath, "/jobs/" + outOf(job.row));
        }
        EXPECT_EQ(taken, rows) << shard.part << "/" << shard.count;
    }
}

}  // namespace
