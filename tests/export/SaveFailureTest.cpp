/*
 * Checks how saving a workbook fails and how the file name picks the format. The parameterized
 * tests run once for each entry of Extensions, each with a new directory and sample book from the
 * fixture; SaveError turns the outcome of a save into text that can be compared. After a failed
 * save the directory listing must show that nothing was added to it.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "platform/Exception.h"
#include "spreadsheet/SaveFormats.h"
#include "tests/export/SampleBook.h"
#include "tests/support/TempDir.h"

namespace {

const char* const Extensions[] = {"xls", "xlsx", "ods", "csv", "pdf"};

std::string SaveError(const sheet::Workbook& book, const std::filesystem::path& path) {
    try {
        // Only EOleException is turned into text; an exception of another type leaves the function
        // and fails the test.
        spreadsheet::WriteWorkbookFile(book, path.string(), 0);
    } catch (const EOleException& error) {
        return error.what();
    }
    return "no error";
}

class SaveFailureTest : public ::testing::TestWithParam<const char*> {
protected:
    TempDir dir;
    std::unique_ptr<sheet::Workbook> book = NotebookLikeBook(2, 10);
};

TEST_P(SaveFailureTest, AFileSystemThatTakesNoMoreLeavesTheOldFile) {
    // The old file has to be written before the limit is lowered, as its own bytes count against
    // such a limit too.
    const auto path = dir.write(std::string("тетрадь.") + GetParam(), "прежний файл");
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. When it is ignored, the write past the limit returns an
    // error that the save can report.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = saved;
    // Only the soft limit is lowered, so the saved value can be restored later without privileges.
    limit.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const std::string message = SaveError(*book, path);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and handler belong to the whole process, so both are put back before the checks, which
    // may print.
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(message, "Не удалось сохранить книгу в файл «" + path.string() +
                           "»: файл превышает допустимый размер");
    EXPECT_EQ(ReadFileBytes(path), "прежний файл");
    // The old name alone is left, so no temporary file stays behind either.
    EXPECT_EQ(dir.names(), std::vector<std::string>{path.filename().string()});
}

TEST_P(SaveFailureTest, AFileWhereAFolderShouldBeFailsTheSave) {
    dir.write("plain.txt", "x");
    // A regular file stands where the path needs a directory, so nothing can be created below it.
    const auto path = dir.file("plain.txt") / (std::string("book.") + GetParam());
    const std::string message = SaveError(*book, path);
    EXPECT_TRUE(message.starts_with("Не удалось сохранить книгу в файл «" + path.string() + "»: "))
        << message;
    EXPECT_EQ(dir.names(), std::vector<std::string>{"plain.txt"});
}

TEST_P(SaveFailureTest, TheExtensionChoosesTheFormatWithoutRegardToCase) {
    std::string upper = GetParam();
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    const auto path = dir.file("Книга." + upper);
    spreadsheet::WriteWorkbookFile(*book, path.string(), 0);
    const std::string bytes = ReadFileBytes(path);
    const std::string ext = GetParam();
    // The .csv case expects the UTF-8 mark and then 0xD0, the first byte of "Январь" in A1. Both
    // .xlsx and .ods are ZIP archives and start alike.
    const std::string magic = ext == "xls"   ? "\xD0\xCF\x11\xE0"
                              : ext == "pdf" ? "%PDF"
                              : ext == "csv" ? "\xEF\xBB\xBF\xD0"
                                             : "PK\x03\x04";
    EXPECT_EQ(bytes.substr(0, magic.size()), magic);
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, SaveFailureTest, ::testing::ValuesIn(Extensions),
                         [](const auto& info) { return std::string(info.param); });

TEST(SaveFormats, AnUnknownExtensionIsRefusedAndNothingWritten) {
    TempDir dir;
    const auto book = NotebookLikeBook(1, 1);
    for (const char* name : {"book.txt", "book.xlsm", "book"}) {
        SCOPED_TRACE(name);
        // A name without an extension gives an empty string here, which the message shows as «.».
        const std::string ext = std::filesystem::path(name).extension().string();
        EXPECT_EQ(SaveError(*book, dir.file(name)),
                  "Формат «" + (ext.empty() ? std::string(".") : ext) +
                      "» не поддерживается: книгу можно сохранить как .xls, .xlsx, .ods, .csv "
                      "или .pdf.");
    }
    EXPECT_TRUE(dir.names().empty());
}

}  // namespace
