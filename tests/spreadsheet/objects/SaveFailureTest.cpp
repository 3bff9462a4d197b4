/*
 * Makes workbook saves fail in several ways and checks the message, the survival of the file being
 * replaced and the absence of leftovers in the folder. The parameterised tests run once for each
 * extension, so the formats must all behave alike. SaveError turns the exception into text that
 * can be compared; a file size limit, a small mounted file system and a plain file used as a
 * folder provoke the failures. The remaining tests cover how the extension selects a format and
 * how an unknown one is refused.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QtGlobal>
#include <csignal>
#include <filesystem>

#include "platform/Exception.h"
#include "spreadsheet/objects/SaveFormats.h"
#include "tests/spreadsheet/SampleBook.h"
#include "tests/support/SmallFileSystem.h"
#include "tests/support/TempDir.h"

namespace {

const char* const Extensions[] = {"xls", "xlsx", "ods", "csv", "pdf"};

// Only EOleException is turned into a message; an exception of another type leaves this function
// and fails the test.
std::string SaveError(const sheet::Workbook& book, const std::filesystem::path& path) {
    try {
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
    const auto path = dir.write(std::string("тетрадь.") + GetParam(), "прежний файл");
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default a write past the size limit raises SIGXFSZ, which ends the process. Ignored, the
    // signal lets the write fail with an error that the save can report.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = saved;
    // The hard limit stays as it was, so the process may raise the soft one again without
    // privileges.
    limit.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    // The result is kept and checked only after the limit and the handler are restored, since the
    // limit holds for the whole process, including output the test itself writes to a file.
    const std::string message = SaveError(*book, path);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(message, "Не удалось сохранить книгу в файл «" + path.string() +
                           "»: файл превышает допустимый размер");
    EXPECT_EQ(ReadFileBytes(path), "прежний файл");
    EXPECT_EQ(dir.names(), std::vector<std::string>{path.filename().string()});
}

// Stamps the saves made while it lives with one time, so that two saves of a workbook are the
// same size even when a second passes between them: an .xlsx packs its save time.
class OneSaveTime {
public:
    // qgetenv gives an empty array both for an unset variable and for an empty one, so had_
    // records which it was and the destructor can unset it or put it back.
    OneSaveTime() : saved_(qgetenv(Variable)), had_(qEnvironmentVariableIsSet(Variable)) {
        qputenv(Variable, "1767225600");
    }
    ~OneSaveTime() {
        if (had_)
            qputenv(Variable, saved_);
        else
            qunsetenv(Variable);
    }

private:
    static constexpr const char* Variable = "SOURCE_DATE_EPOCH";
    QByteArray saved_;
    bool had_;
};

// The disk fills up at some point of the save: at once, half-way, or on the file's last page,
// where the containers write their directories and the PDF its cross-reference table. The
// old file stays as it was, the reason is the full disk, and no temporary is left.
TEST_P(SaveFailureTest, AFullDiskAtAnyPointLeavesTheOldFileAndSaysSo) {
    // It must live from the trial save to the last size check, because the sizes of separate saves
    // are compared.
    const OneSaveTime stamp;
    const std::string name = std::string("тетрадь.") + GetParam();
    const auto large = NotebookLikeBook(3, 60);
    // This trial save in the ordinary folder measures the file, and the amounts of free room are
    // worked out from that size.
    spreadsheet::WriteWorkbookFile(*large, dir.file(name).string(), 0);
    const std::uintmax_t size = std::filesystem::file_size(dir.file(name));
    constexpr std::uintmax_t Page = 4096;
    SmallFileSystem disk(size + 64 * Page);
    if (!disk.mounted()) GTEST_SKIP() << disk.refusal();
    const auto path = disk.dir().write(name, "прежний файл");
    // With more than two pages the three amounts below differ. At 8193 bytes they are 0, 4096 and
    // 8192.
    ASSERT_GT(size, 2 * Page);
    // The amounts are whole pages below the size. For 10000 bytes they are 0, 4096 and 8192; for
    // exactly 12288 the last is 8192, since subtracting one before dividing keeps it a page short.
    for (const std::uintmax_t room :
         {std::uintmax_t(0), size / 2 / Page * Page, (size - 1) / Page * Page}) {
        SCOPED_TRACE("room " + std::to_string(room) + " of " + std::to_string(size));
        disk.leaveRoom(room);
        EXPECT_EQ(SaveError(*large, path),
                  "Не удалось сохранить книгу в файл «" + path.string() + "»: нет места на диске");
        EXPECT_EQ(ReadFileBytes(path), "прежний файл");
        EXPECT_EQ(disk.dir().names(),
                  (std::vector<std::string>{SmallFileSystem::FillerName, name}));
    }
    // With the room the file takes, the same save goes through.
    disk.leaveRoom((size + Page - 1) / Page * Page);
    spreadsheet::WriteWorkbookFile(*large, path.string(), 0);
    EXPECT_EQ(std::filesystem::file_size(path), size);
    EXPECT_EQ(disk.dir().names(), (std::vector<std::string>{SmallFileSystem::FillerName, name}));
}

TEST_P(SaveFailureTest, AFileWhereAFolderShouldBeFailsTheSave) {
    dir.write("plain.txt", "x");
    // A regular file stands in the middle of the path, so nothing can be created beneath it. The
    // check below compares just the start of the message and leaves the system's reason open.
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
    // The first bytes tell which writer ran. Both .xlsx and .ods are ZIP packages with the same
    // signature, so this check does not tell those two apart; for .csv it covers the UTF-8 mark
    // and the first byte of the text.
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
        // A name without a dot has an empty extension, which the message is expected to show as a
        // lone dot.
        const std::string ext = std::filesystem::path(name).extension().string();
        EXPECT_EQ(SaveError(*book, dir.file(name)),
                  "Формат «" + (ext.empty() ? std::string(".") : ext) +
                      "» не поддерживается: книгу можно сохранить как .xls, .xlsx, .ods, .csv "
                      "или .pdf.");
    }
    EXPECT_TRUE(dir.names().empty());
}

}  // namespace
