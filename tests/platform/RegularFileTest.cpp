/*
 * Checks how a path is opened when just a regular file will do. A plain file opens and hands its
 * stream over, special files are turned away without waiting, and missing paths are told from
 * unreadable ones. The cases make their files in a TempDir and read the result from outcome().
 */
#include "platform/RegularFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

#include "tests/support/SpecialFiles.h"
#include "tests/support/TempDir.h"

namespace {

TEST(RegularFile, OpensARegularFileForBlockingReads) {
    TempDir dir;
    const auto path = dir.write("goods.txt", "A|1\n");
    RegularFile file(path.string());
    ASSERT_EQ(file.outcome(), RegularFile::Outcome::Opened);
    EXPECT_EQ(file.size(), 4);
    std::FILE* stream = file.releaseStream();
    ASSERT_NE(stream, nullptr);
    // Ownership has moved to the stream: the object keeps no descriptor, so the test closes the
    // stream itself.
    EXPECT_EQ(file.fd(), -1);
    // Four bytes read into eight zeroed ones leave the terminator that the string comparison
    // needs.
    char bytes[8] = {};
    EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, stream), 4u);
    EXPECT_STREQ(bytes, "A|1\n");
    std::fclose(stream);
}

TEST(RegularFile, RefusesEverythingElseAtOnce) {
    TempDir dir;
    const auto started = std::chrono::steady_clock::now();
    for (const SpecialFile& special : MakeSpecialFiles(dir.path(), "data", ".db")) {
        SCOPED_TRACE(special.kind);
        RegularFile file(special.path.string());
        EXPECT_EQ(file.outcome(), RegularFile::Outcome::NotRegular);
        EXPECT_FALSE(file.isOpen());
        EXPECT_EQ(file.releaseStream(), nullptr);
    }
    // A FIFO no one writes to would block an ordinary open for good.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST(RegularFile, TellsAMissingFileFromAnUnreadableOne) {
    TempDir dir;
    // The explicit length 3 keeps the NUL inside the string, where a C string would end after "a".
    for (const std::string& path : {dir.file("missing.txt").string(), std::string(),
                                    std::string("a\0b", 3), dir.file("x/y.txt").string()}) {
        EXPECT_EQ(RegularFile(path).outcome(), RegularFile::Outcome::NotFound) << path;
    }
    const auto plain = dir.write("plain.txt", "x");
    EXPECT_EQ(RegularFile((plain / "below").string()).outcome(), RegularFile::Outcome::NotFound);
    // Root may read a file whatever its permission bits say, so this check means nothing for root.
    if (::geteuid() != 0) {
        const auto locked = dir.write("locked.txt", "x");
        std::filesystem::permissions(locked, std::filesystem::perms::none);
        EXPECT_EQ(RegularFile(locked.string()).outcome(), RegularFile::Outcome::Unreadable);
    }
}

}  // namespace
