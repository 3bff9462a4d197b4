/*
 * Checks what saving an .xls does to the file system: the file's signature and permissions, the
 * replacement of an older file and the traces of a failed save. BookWith supplies small or long
 * workbooks, and SaveError runs a save that should fail and returns its message for checking. The
 * FailedSaveOverOldFile tests start with a good file in place and make the next save fail in
 * different ways. Each failure has to name the path in «» and leave what was there untouched.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/xls/XlsFile.h"
#include "tests/support/SaveFailure.h"
#include "tests/support/TempDir.h"

namespace {

using sheet::CellValue;

// The row number makes each text different, so a book of many rows cannot shrink to one shared
// string.
std::unique_ptr<sheet::Workbook> BookWith(const std::string& text, int rows = 1) {
    auto book = std::make_unique<sheet::Workbook>();
    auto& s = book->addSheet("Январь");
    for (int row = 1; row <= rows; ++row) {
        s.setValue(row, 1, CellValue::Text(text + " " + std::to_string(row)));
    }
    return book;
}

std::string SaveError(const sheet::Workbook& book, const std::string& path) {
    return SaveFailure(path, [&] { xls::SaveWorkbook(book, path); });
}

TEST(XlsSave, WritesACompoundFileAndReplacesAnExistingOne) {
    TempDir dir;
    const std::string path = dir.file("copybook.xls").string();
    xls::SaveWorkbook(*BookWith("старая"), path);
    ::chmod(path.c_str(), 0640);
    // 0640 is not what a new file gets under the common umask of 022, so a save that puts a fresh
    // file in place without copying the mode would show.
    xls::SaveWorkbook(*BookWith("новая"), path);

    // These eight bytes open every OLE compound file.
    EXPECT_EQ(ReadFileBytes(path).substr(0, 8), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    EXPECT_EQ(xls::LoadWorkbook(path)->sheet(0).value(1, 1), CellValue::Text("новая 1"));
    struct stat status;
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);  // the replaced file's permissions stay
    // The copybook must be alone in the folder: no temporary or backup file may remain.
    EXPECT_EQ(dir.names(), std::vector<std::string>{"copybook.xls"});
}

TEST(XlsSave, NewFileGetsTheUsualPermissions) {
    TempDir dir;
    const std::string path = dir.file("new.xls").string();
    // The umask belongs to the whole process. It is fixed so that the mode is predictable, 0666
    // without 022 being 0644, and put back before the checks, where a failed ASSERT would leave
    // the test.
    const mode_t mask = ::umask(022);
    xls::SaveWorkbook(*BookWith("x"), path);
    ::umask(mask);
    struct stat status;
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644u);
}

TEST(XlsSave, FolderBelowARegularFileFailsNamingThePath) {
    TempDir dir;
    // A regular file stands where the path needs a folder; it must come through unchanged.
    const auto plain = dir.write("notes.txt", "заметки");
    const std::string path = (plain / "copybook.xls").string();
    const std::string message = SaveError(*BookWith("x"), path);
    EXPECT_NE(message.find("«" + path + "»"), std::string::npos) << message;
    EXPECT_NE(message.find("не является папкой"), std::string::npos) << message;
    EXPECT_EQ(ReadFileBytes(plain), "заметки");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"notes.txt"});
}

TEST(XlsSave, MissingFolderFailsNamingThePath) {
    TempDir dir;
    const std::string path = dir.file("нет такой папки/copybook.xls").string();
    const std::string message = SaveError(*BookWith("x"), path);
    EXPECT_NE(message.find("«" + path + "»"), std::string::npos) << message;
    // The missing folder must not be created on the way to the error.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(XlsSave, NamesTheFileSystemCannotTakeAreRefused) {
    TempDir dir;
    // The length 8 keeps the zero byte inside the string; without it the literal would end at
    // "/a", a name the file system accepts. The message has to hold the path whole, past that
    // byte.
    for (const std::string& path : {std::string(), dir.path().string() + "/",
                                    dir.path().string() + std::string("/a\0b.xls", 8),
                                    dir.file(std::string(300, 'x') + ".xls").string()}) {
        const std::string message = SaveError(*BookWith("x"), path);
        EXPECT_NE(message.find("«" + path + "»"), std::string::npos) << message;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// Saves a good file before each test and keeps its bytes, so that ExpectOldFileIntact can show
// that a failed save changed nothing and left no other file beside it.
class FailedSaveOverOldFile : public ::testing::Test {
protected:
    void SetUp() override {
        xls::SaveWorkbook(*BookWith("старая"), path);
        oldBytes = ReadFileBytes(path);
    }
    void ExpectOldFileIntact(const std::string& message) {
        EXPECT_NE(message.find("«" + path + "»"), std::string::npos) << message;
        EXPECT_EQ(ReadFileBytes(path), oldBytes);
        EXPECT_EQ(dir.names(), std::vector<std::string>{"copybook.xls"});
    }

    TempDir dir;
    // Built from dir, so it has to be declared after it: members are initialised in the order of
    // declaration.
    const std::string path = dir.file("copybook.xls").string();
    std::string oldBytes;
};

TEST_F(FailedSaveOverOldFile, WhenTheWorkbookExceedsTheFormat) {
    auto book = BookWith("новая");
    book->sheet(0).setValue(2, 2, CellValue::Text(std::string(40000, 'x')));
    // A failed save must not mark the workbook as saved, or the user's changes could be taken for
    // stored.
    book->setChanged(true);
    ExpectOldFileIntact(SaveError(*book, path));
    EXPECT_TRUE(book->isChanged());
    EXPECT_EQ(book->sheet(0).value(1, 1), CellValue::Text("новая 1"));
}

TEST_F(FailedSaveOverOldFile, WhenWritingStopsHalfway) {
    auto book = BookWith("новая, куда длиннее старой", 20000);
    // The file system takes no more than 64 KiB a file: the new file stops short.
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Once it is ignored, a write past the limit fails with
    // an error that the save can report.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = saved;
    // Only the soft limit is lowered; an ordinary process could not raise the hard one again.
    limit.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const std::string message = SaveError(*book, path);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The signal is restored after the limit, so it cannot strike in between.
    std::signal(SIGXFSZ, previousHandler);
    ExpectOldFileIntact(message);
}

TEST_F(FailedSaveOverOldFile, WhenAFolderHasTheName) {
    const auto folder = dir.file("folder.xls");
    std::filesystem::create_directory(folder);
    // A file inside keeps the folder from being empty, so a save that removed or replaced the
    // folder would be noticed.
    dir.write("folder.xls/inside.txt", "x");
    const std::string message = SaveError(*BookWith("новая"), folder.string());
    EXPECT_NE(message.find("«" + folder.string() + "»"), std::string::npos) << message;
    EXPECT_EQ(ReadFileBytes(folder / "inside.txt"), "x");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"copybook.xls", "folder.xls"}));
}

}  // namespace
