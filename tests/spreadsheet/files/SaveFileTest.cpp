#include "spreadsheet/files/SaveFile.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "spreadsheet/files/GsfOutput.h"
#include "tests/support/SaveFailure.h"
#include "tests/support/SeamGuards.h"
#include "tests/support/SmallFileSystem.h"
#include "tests/support/TempDir.h"

namespace {

files::WriteContents Through(const std::string& bytes) {
    return [bytes](std::FILE* file, const std::string&) {
        if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
            throw std::system_error(errno, std::generic_category());
        }
    };
}

std::string SaveError(const std::string& path, const files::WriteContents& write) {
    return SaveFailure(path, [&] { files::SaveFile(path, write); });
}

TEST(SaveFile, WritesThroughTheStreamOrByTheTemporarysName) {
    TempDir dir;
    const std::string path = dir.file("book.xlsx").string();
    files::SaveFile(path, Through("first"));
    EXPECT_EQ(ReadFileBytes(path), "first");

    std::string usedName;
    files::SaveFile(path, [&](std::FILE*, const std::string& name) {
        usedName = name;
        std::FILE* own = std::fopen(name.c_str(), "wb");
        ASSERT_NE(own, nullptr);
        std::fputs("by name", own);
        std::fclose(own);
    });
    EXPECT_EQ(ReadFileBytes(path), "by name");
    EXPECT_EQ(std::filesystem::path(usedName).parent_path(), dir.path());
    EXPECT_EQ(dir.names(), std::vector<std::string>{"book.xlsx"});
}

TEST(SaveFile, FailuresOfTheWriterNameThePathAndLeaveTheOldFile) {
    struct Case {
        const char* title;
        files::WriteContents write;
        std::string reason;
    };
    const Case cases[] = {
        {"a reason in words",
         [](std::FILE*, const std::string&) {
             throw std::runtime_error("текст длиннее 32767 знаков");
         },
         "текст длиннее 32767 знаков"},
        {"a system error",
         [](std::FILE*, const std::string&) {
             throw std::system_error(ENOSPC, std::generic_category());
         },
         "нет места на диске"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TempDir dir;
        const std::string path = dir.file("copybook.xls").string();
        files::SaveFile(path, Through("old"));
        EXPECT_EQ(SaveError(path, c.write),
                  "Не удалось сохранить книгу в файл «" + path + "»: " + c.reason);
        EXPECT_EQ(ReadFileBytes(path), "old");
        EXPECT_EQ(dir.names(), std::vector<std::string>{"copybook.xls"});
    }
}

using FreeSpaceGuard = SeamGuard<files::FreeSpaceProbe, &files::SetFreeSpaceProbeForTesting>;

// A library that tells a failed write in its own words: with the disk full the reason is the
// full disk, with room left (or no way to tell) the library's words stay.
TEST(SaveFile, AWriterFailingInItsOwnWordsOnAFullDiskNamesTheFullDisk) {
    struct Case {
        const char* title;
        std::optional<std::uintmax_t> free;
        std::string reason;
    };
    const Case cases[] = {
        {"nothing left", 0, "нет места на диске"},
        {"less than a write's worth", 4096, "нет места на диске"},
        {"room left", std::uintmax_t(1) << 30, "ошибка записи"},
        {"cannot be told", std::nullopt, "ошибка записи"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TempDir dir;
        const std::string path = dir.file("copybook.ods").string();
        files::SaveFile(path, Through("old"));
        std::string probed;
        FreeSpaceGuard guard([&](const std::string& name) {
            probed = name;
            return c.free;
        });
        EXPECT_EQ(
            SaveError(path, [](std::FILE*,
                               const std::string&) { throw std::runtime_error("ошибка записи"); }),
            "Не удалось сохранить книгу в файл «" + path + "»: " + c.reason);
        // The disk asked about is the one the temporary was written on, beside the target.
        EXPECT_EQ(std::filesystem::path(probed).parent_path(), dir.path());
        EXPECT_EQ(ReadFileBytes(path), "old");
        EXPECT_EQ(dir.names(), std::vector<std::string>{"copybook.ods"});
    }
}

// A writer that does not look at the results of its writes (as libraries do with some of
// theirs) still cannot make a truncated file replace the old one: the stream keeps the error.
TEST(SaveFile, AWriteThatFailedUnnoticedFailsTheSave) {
    SmallFileSystem disk(1 << 20);
    if (!disk.mounted()) GTEST_SKIP() << disk.refusal();
    const std::string path = disk.dir().file("copybook.csv").string();
    files::SaveFile(path, Through("old"));
    disk.leaveRoom(4096);
    EXPECT_EQ(SaveError(path,
                        [](std::FILE* file, const std::string&) {
                            const std::string page(4096, 'x');
                            for (int i = 0; i < 4; ++i) {
                                std::fwrite(page.data(), 1, page.size(), file);
                                std::fflush(file);
                            }
                        }),
              "Не удалось сохранить книгу в файл «" + path + "»: нет места на диске");
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(disk.dir().names(),
              (std::vector<std::string>{"copybook.csv", SmallFileSystem::FillerName}));
}

// libgsf's outputs close without complaint once a write has failed, and its containers do
// not check every write they make while closing: the kept error fails the close.
TEST(GsfOutput, AnOutputThatFailedAWriteDoesNotCloseAsWritten) {
    TempDir dir;
    std::FILE* file = std::fopen(dir.file("book.xls").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    {
        files::GsfPtr<GsfOutput> output(gsf_output_stdio_new_FILE("book.xls", file, TRUE));
        ASSERT_NE(output, nullptr);
        gsf_output_set_error(output.get(), ENOSPC, "No space left on device");
        try {
            files::CloseOutput(output.get());
            ADD_FAILURE() << "the close did not fail";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "No space left on device");
        }
        EXPECT_TRUE(gsf_output_is_closed(output.get()));
    }
    std::fclose(file);
}

// While it is written, the temporary is its owner's alone; the saved file then gets the
// permissions of the file it replaces, or a new file's: 0666 less the umask.
TEST(SaveFile, TheTemporaryIsPrivateAndTheSavedFileTakesTheTargetsMode) {
    struct Case {
        const char* title;
        std::optional<mode_t> existing;
        mode_t umask;
        mode_t saved;
    };
    const Case cases[] = {
        {"a private notebook", 0600, 022, 0600},
        {"one the group may read", 0640, 077, 0640},
        {"a new file, umask 022", std::nullopt, 022, 0644},
        {"a new file, umask 027", std::nullopt, 027, 0640},
        {"a new file, umask 0", std::nullopt, 0, 0666},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TempDir dir;
        const std::string path = dir.file("copybook.xls").string();
        if (c.existing) {
            dir.write("copybook.xls", "old");
            ASSERT_EQ(::chmod(path.c_str(), *c.existing), 0);
        }
        const mode_t before = ::umask(c.umask);
        mode_t whileWritten = 0;
        files::SaveFile(path, [&](std::FILE* file, const std::string& name) {
            struct stat status;
            ASSERT_EQ(::stat(name.c_str(), &status), 0);
            whileWritten = status.st_mode & 07777;
            std::fputs("new", file);
        });
        ::umask(before);
        EXPECT_EQ(whileWritten, 0600u);
        struct stat status;
        ASSERT_EQ(::stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, c.saved);
        EXPECT_EQ(ReadFileBytes(path), "new");
    }
}

TEST(SaveFile, AReadOnlyTargetIsNotReplaced) {
    TempDir dir;
    const std::string path = dir.file("copybook.xls").string();
    files::SaveFile(path, Through("protected"));
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    bool written = false;
    EXPECT_EQ(SaveError(path, [&](std::FILE*, const std::string&) { written = true; }),
              "Файл «" + path + "» доступен только для чтения.");
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFileBytes(path), "protected");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"copybook.xls"});

    // A file its owner may write is replaced, and keeps its permissions.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    files::SaveFile(path, Through("new"));
    EXPECT_EQ(ReadFileBytes(path), "new");
    struct stat status;
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// A save that is killed while it writes leaves its temporary beside the target; the next
// save of that target removes it, so there is never more than one.
TEST(SaveFile, TheNextSaveRemovesWhatAKilledSaveLeft) {
    TempDir dir;
    const std::string path = dir.file("copybook.xls").string();
    files::SaveFile(path, Through("old"));
    for (int round = 0; round < 3; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            files::SaveFile(path, [](std::FILE* file, const std::string&) {
                std::fputs("half of it", file);
                std::fflush(file);
                ::raise(SIGKILL);
            });
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    const std::vector<std::string> left = dir.names();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].rfind(".copybook.xls.", 0), 0u) << left[0];
    EXPECT_EQ(ReadFileBytes(dir.file(left[0])), "half of it");
    EXPECT_EQ(ReadFileBytes(path), "old");

    files::SaveFile(path, Through("new"));
    EXPECT_EQ(ReadFileBytes(path), "new");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"copybook.xls"});
}

TEST(SaveFile, TemporariesOfOtherTargetsAndOfLiveSavesStay) {
    TempDir dir;
    const std::string path = dir.file("a.xls").string();
    const std::vector<std::string> others = {".b.xls.123.tmp", ".a.xls.5.123.tmp", ".a.xls.tmp",
                                             ".a.xls.12x.tmp", "a.xls.123.tmp"};
    for (const std::string& name : others)
        dir.write(name, "x");
    // A save that holds its temporary locked is alive, whoever it is.
    const auto held = dir.write(".a.xls.42.tmp", "live");
    const int holder = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    files::SaveFile(path, Through("saved"));
    ::close(holder);

    std::vector<std::string> expected = others;
    expected.push_back(".a.xls.42.tmp");
    expected.push_back("a.xls");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.names(), expected);
    EXPECT_EQ(ReadFileBytes(held), "live");
}

// Two windows saving the same file at once: the second save, made while the first is still
// writing, must not take away the first one's temporary.
TEST(SaveFile, TwoSavesAtOnceBothComplete) {
    TempDir dir;
    const std::string path = dir.file("copybook.xls").string();
    files::SaveFile(path, [&](std::FILE* file, const std::string&) {
        files::SaveFile(path, Through("inner"));
        EXPECT_EQ(ReadFileBytes(path), "inner");
        std::fputs("outer", file);
    });
    EXPECT_EQ(ReadFileBytes(path), "outer");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"copybook.xls"});
}

// A run of many saves: each save is whole on disk at once, its sync left for one pass at the end.
TEST(SaveFile, DeferredSavesAreHandedOverForOneSyncOfAll) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("sub"));
    const std::string first = dir.file("a.xls").string();
    const std::string second = dir.file("sub/b.xls").string();
    files::DeferSyncs(true);
    files::SaveFile(first, Through("a"));
    files::SaveFile(second, Through("b"));
    files::DeferSyncs(false);
    EXPECT_EQ(ReadFileBytes(second), "b");
    const std::vector<std::string> unsynced = files::TakeUnsyncedFiles();
    EXPECT_EQ(unsynced, (std::vector<std::string>{first, second}));
    EXPECT_TRUE(files::TakeUnsyncedFiles().empty());
    files::SaveFile(dir.file("synced.xls").string(), Through("c"));
    EXPECT_TRUE(files::TakeUnsyncedFiles().empty());
    EXPECT_NO_THROW(files::SyncFiles(unsynced));

    const std::string gone = dir.file("sub/gone.xls").string();
    EXPECT_EQ(SaveFailure(gone,
                          [&] {
                              files::SyncFiles({first, gone});
                          }),
              "Не удалось сохранить книгу в файл «" + gone + "»: папка не существует");
}

}  // namespace
