// Hostile files through the real program: each is refused at once with a message, within
// bounds of memory and time, and a good import works right after in the same run.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>

#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/xls/XlsFile.h"
#include "tests/drive/Drive.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Python.h"
#include "tests/support/SpecialFiles.h"

namespace {

using Lines = std::vector<std::string>;

// Bounds that every run here keeps: the reproducers once took gigabytes, or minutes, or for
// ever.
constexpr std::size_t MemoryBound = std::size_t(3) << 30;  // address space, Qt's included
constexpr long PeakResidentKiB = 700 * 1024;
constexpr int SecondsBound = 60;

class HostileDrive : public testing::Test {
protected:
    // Runs `commands` in a program started on 15 March 2026, bounded; its printed lines.
    Lines run(const std::string& commands, std::size_t fileBytes = 0, int exitCode = 0) {
        const auto started = std::chrono::steady_clock::now();
        const DriveResult result = Drive(
            "today 2026-03-15\ncwd " + dir.path().string() + "\nlocale ru_RU\nstart\n" + commands,
            nullptr, {MemoryBound, SecondsBound, fileBytes});
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::steady_clock::now() - started);
        EXPECT_EQ(result.exitCode, exitCode) << result.err;
        EXPECT_LT(seconds.count(), SecondsBound);
        struct rusage usage;
        ::getrusage(RUSAGE_CHILDREN, &usage);
#ifndef TETRAD_SANITIZED
        EXPECT_LT(usage.ru_maxrss, PeakResidentKiB);
#endif
        return result.lines();
    }

    std::string hostile(const std::string& name) {
        return WriteHostileFixture(dir.path(), name).string();
    }

    // A spreadsheet of two goods.
    std::string goodWorkbook() {
        sheet::Workbook book;
        sheet::Worksheet& prices = book.addSheet("Прайс");
        prices.setValue(3, 1, sheet::CellValue::Text("Хлеб"));
        prices.setValue(3, 2, sheet::CellValue::Double(25.5));
        prices.setValue(4, 1, sheet::CellValue::Text("Молоко"));
        prices.setValue(4, 2, sheet::CellValue::Int(60));
        const std::string path = dir.file("prices.xls").string();
        xls::SaveWorkbook(book, path);
        return path;
    }

    TempDir dir;
};

const Lines GoodGoods = {"Count 2", "0\tХлеб\t25.5", "1\tМолоко\t60"};

TEST_F(HostileDrive, SpreadsheetFiles) {
    const std::string good = goodWorkbook();
    // The container that is no container is refused while the kind of the file is told.
    const std::pair<const char*, const char*> files[] = {
        {"zeros_64M.xls", "книгой Excel"},
        {"v_0000.xls", "книгой Excel"},
        {"cfb4_deep_40000.xls", "книгой электронных таблиц"},
    };
    for (const auto& [name, kind] : files) {
        SCOPED_TRACE(name);
        const std::string path = hostile(name);
        Lines expected = {"error: Не удалось открыть файл «" + path + "»: файл не является " +
                              kind + " или повреждён.",
                          "Count 0"};
        expected.insert(expected.end(), GoodGoods.begin(), GoodGoods.end());
        EXPECT_EQ(run("set excelE " + path + "\nclick expXLSdxfCB\nshow goods\nset excelE " + good +
                      "\nclick expXLSdxfCB\nshow goods\n"),
                  expected);
    }
}

// A file whose cells would take more memory beside its own bytes than an open may, a .csv of
// 250 MB of one-digit numbers, is refused as memory run out, and a good import follows.
TEST_F(HostileDrive, SpreadsheetsPastTheMemoryAnOpenMayTake) {
    const std::string good = goodWorkbook();
    ASSERT_TRUE(RunPython(dir,
                          "row = b'1;' * 255 + b'1\\n'\n"
                          "with open('numbers.csv', 'wb') as f:\n"
                          "    for i in range(250 * 1000 * 1000 // len(row)): f.write(row)\n"));
    Lines expected = {"error: Недостаточно памяти для этого действия.", "Count 0"};
    expected.insert(expected.end(), GoodGoods.begin(), GoodGoods.end());
    EXPECT_EQ(run("set excelE " + dir.file("numbers.csv").string() +
                  "\nclick expXLSdxfCB\nshow goods\nset excelE " + good +
                  "\nclick expXLSdxfCB\nshow goods\n"),
              expected);
}

// The sample Access database that set-up brings: one table FPdev (id, UserName, InstEmail).
const std::string Sample = TETRAD_FIXTURE_DIR "/testodbc.mdb";

const std::string ImportSample = "set CB MSACCESS\nfile " + Sample +
                                 "\nclick dbReviewB\nchoose nameCB UserName\nchoose priceCB id\n"
                                 "click expDBdxfCB\nshow goods\n";

TEST_F(HostileDrive, AccessDatabases) {
    // The library loops for ever listing the tables of this one, while the browse lists them.
    const std::string hang = hostile("kkd_props_hang.mdb");
    const Lines hung = run("set CB MSACCESS\nfile " + hang + "\nclick dbReviewB\n" + ImportSample);
    ASSERT_EQ(hung.size(), 10u);
    EXPECT_EQ(hung[0], "error: Не удалось прочитать базу данных «" + hang + "»: файл повреждён.");
    EXPECT_EQ(hung[1], "Count 8");
    EXPECT_EQ(hung[2], "0\tMichael Van Canneyt\t1");

    // The columns of one of its tables cannot be read: the library read a null column array.
    const std::string nulls = hostile("null_columns.mdb");
    const Lines crashed = run("set CB MSACCESS\nfile " + nulls +
                              "\nanswer MSysQueries\nclick dbReviewB\n" + ImportSample);
    ASSERT_EQ(crashed.size(), 12u);
    EXPECT_EQ(crashed[0], "question: Выберите таблицу");
    EXPECT_EQ(crashed[2],
              "error: Не удалось прочитать базу данных «" + nulls + "»: файл повреждён.");
    EXPECT_EQ(crashed[3], "Count 8");
}

// The browse opens the table and stands on its first row, which costs a value of 250 MB.
TEST_F(HostileDrive, SqliteDatabase) {
    const std::string heavy = hostile("heavy.sqlite");
    const Lines lines = run("file " + heavy + "\nclick dbReviewB\nshow nameCB\n" + ImportSample);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "error: Не удалось прочитать базу данных «" + heavy +
                            "»: таблица требует слишком много памяти или времени.");
    EXPECT_EQ(lines[1], "nameCB text= enabled=1 index=-1 items=");
    EXPECT_EQ(lines[2], "Count 8");
}

// A FIFO no one writes to, /dev/zero, a socket and a folder, for each of the three imports.
TEST_F(HostileDrive, FilesThatAreNotRegular) {
    const std::string good = goodWorkbook();
    for (const SpecialFile& special : MakeSpecialFiles(dir.path(), "goods", ".xls")) {
        SCOPED_TRACE(special.kind);
        const std::string path = special.path.string();
        Lines expected = {
            "Count 0",
            "error: Не удалось открыть файл «" + path +
                "»: файл не является книгой электронных таблиц или повреждён.",
            // A table file of the folder that is not a regular file is no table.
            "error: Table does not exist: '" + special.path.filename().string() + "'"};
        expected.insert(expected.end(), GoodGoods.begin(), GoodGoods.end());
        EXPECT_EQ(run("set txtE " + path + "\nclick expTXTdxfCB\nshow goods\nset excelE " + path +
                      "\nclick expXLSdxfCB\nfile " + path + "\nclick dbReviewB\nset excelE " +
                      good + "\nclick expXLSdxfCB\nshow goods\n"),
                  expected);
    }
}

// The notebook of March, saved by the Generator into the working directory.
class NotebookSave : public HostileDrive {
protected:
    NotebookSave() { dir.write("goods.txt", "Хлеб|25,5\nМолоко|60\n"); }

    Lines generate() {
        return run("set txtE " + dir.file("goods.txt").string() +
                   "\nclick expTXTdxfCB\nclick SPdxfCB\nchoose MonthCB март\nclick ApplayB\n"
                   "seed 7\nclick GdxfCB\n");
    }

    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    const std::string notebook = dir.file("copybook01.03.202631.03.2026.xls").string();
};

TEST_F(NotebookSave, AReadOnlyNotebookIsNotReplaced) {
    dir.write("copybook01.03.202631.03.2026.xls", "старая тетрадь");
    ASSERT_EQ(::chmod(notebook.c_str(), 0444), 0);
    EXPECT_EQ(generate(), Lines{"error: Файл «" + notebook + "» доступен только для чтения."});
    EXPECT_EQ(ReadFileBytes(notebook), "старая тетрадь");
    EXPECT_EQ(listing(),
              (std::vector<std::string>{"copybook01.03.202631.03.2026.xls", "goods.txt"}));
}

// The file system lets the program write 4 KiB of the notebook: the save fails with a message
// naming the file and its cause, and leaves nothing behind.
TEST_F(NotebookSave, ASaveBeyondTheFileSizeLimitFailsAndLeavesNothing) {
    dir.write("copybook01.03.202631.03.2026.xls", "старая тетрадь");
    EXPECT_EQ(run("set txtE " + dir.file("goods.txt").string() +
                      "\nclick expTXTdxfCB\nclick SPdxfCB\nchoose MonthCB март\nclick ApplayB\n"
                      "seed 7\nclick GdxfCB\n",
                  4096),
              Lines{"error: Не удалось сохранить книгу в файл «" + notebook +
                    "»: файл превышает допустимый размер."});
    EXPECT_EQ(ReadFileBytes(notebook), "старая тетрадь");
    EXPECT_EQ(listing(),
              (std::vector<std::string>{"copybook01.03.202631.03.2026.xls", "goods.txt"}));
}

// A save killed while it wrote left its temporary beside the notebook; the next save
// completes and removes it.
TEST_F(NotebookSave, TheNextSaveRemovesWhatAKilledSaveLeft) {
    dir.write(".copybook01.03.202631.03.2026.xls.123456.tmp", "половина тетради");
    EXPECT_EQ(generate(), Lines{});
    EXPECT_EQ(listing(),
              (std::vector<std::string>{"copybook01.03.202631.03.2026.xls", "goods.txt"}));
    EXPECT_EQ(ReadFileBytes(notebook).substr(0, 4), "\xD0\xCF\x11\xE0");
}

}  // namespace
