/*
 * Checks how the help document is found and what the help command does with it. A help file name
 * ending in .hlp is turned into an .html document, looked for either in a list of folders or in
 * the one folder the name itself gives. The command tests put the current directory under their
 * control, run the command through the main window and read the outcome from the collected
 * interaction lines.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <string>
#include <vector>

#include "app/CurrentDirectory.h"
#include "app/DorudoZivForm.h"
#include "app/Help.h"
#include "platform/ScriptedInteraction.h"
#include "tests/app/CurrentDirectoryGuard.h"
#include "tests/support/SeamGuards.h"
#include "tests/support/TempDir.h"

namespace {

QString Path(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

TEST(FindHelpDocument, TakesTheHtmlDocumentFromTheFirstFolderThatHoldsIt) {
    TempDir first, second, third;
    second.write("vorad.html", "<html></html>");
    third.write("vorad.html", "<html></html>");
    const QStringList folders = {Path(first.path()), Path(second.path()), Path(third.path())};
    // The first folder lacks the document and the other two hold it, so the second must win: the
    // order of the list decides.
    EXPECT_EQ(FindHelpDocument("vorad.hlp", folders), Path(second.file("vorad.html")));
    EXPECT_EQ(FindHelpDocument("vorad.hlp", {Path(first.path())}), std::nullopt);
}

TEST(FindHelpDocument, LooksOnlyInTheFolderThatTheHelpFileNames) {
    TempDir named, searched;
    named.write("VORAD.html", "<html></html>");
    searched.write("VORAD.html", "<html></html>");
    // Only the .html document exists on disk; the .HLP name merely gives its folder and base name,
    // whose upper case is kept.
    const QString helpFile = Path(named.file("VORAD.HLP"));
    EXPECT_EQ(FindHelpDocument(helpFile, {Path(searched.path())}), Path(named.file("VORAD.html")));
    const QString elsewhere = Path(named.path() / "missing" / "VORAD.HLP");
    EXPECT_EQ(FindHelpDocument(elsewhere, {Path(searched.path())}), std::nullopt);
}

TEST(FindHelpDocument, SkipsAFolderOfThatName) {
    TempDir folder, other;
    std::filesystem::create_directory(folder.file("vorad.html"));
    other.write("vorad.html", "<html></html>");
    EXPECT_EQ(FindHelpDocument("vorad.hlp", {Path(folder.path()), Path(other.path())}),
              Path(other.file("vorad.html")));
}

TEST(HelpFolders, SearchesTheCurrentDirectoryTheExecutablesFolderThenTheDataFolders) {
    QStringList folders;
    {
        // The inner block limits the replaced directory to this one call; the list is checked
        // after the guard is gone. The path need not exist, since the list is built without
        // looking for it.
        CurrentDirectoryGuard somewhere("/some/where");
        folders = HelpFolders();
    }
    ASSERT_EQ(folders.size(), 4);
    EXPECT_EQ(folders[0], "/some/where");
    EXPECT_EQ(folders[1], QCoreApplication::applicationDirPath());
    EXPECT_TRUE(folders[2].startsWith('/')) << folders[2].toStdString();
    EXPECT_TRUE(folders[2].endsWith("/share/tetrad")) << folders[2].toStdString();
    EXPECT_EQ(folders[3],
              QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/tetrad"));
}

class HelpCommandTest : public ::testing::Test {
protected:
    std::vector<std::string> lines;
    ScriptedInteraction interaction{[this](const std::string& line) { lines.push_back(line); }};
    InteractionGuard installed{&interaction};
    CurrentDirectoryGuard currentDirectory{std::nullopt};
};

TEST_F(HelpCommandTest, OpensTheHelpDocumentAtContextOneEachTime) {
    TempDir directory;
    directory.write("vorad.html", "<html><a name=\"context1\"></a></html>");
    SetCurrentDirectoryForTesting(directory.path().string());
    // This name does not last: once the window exists and the command has run, HelpFile() gives
    // vorad.hlp, which is then searched for in the folder list, starting with the directory set
    // above.
    SetHelpFile("/vorad/VORAD.HLP");
    TRNF window(nullptr);
    window.N1->trigger();
    window.N1->trigger();
    EXPECT_EQ(HelpFile(), "vorad.hlp");
    // The number after the # is the help context, here 1.
    const std::string expected = "help: " + directory.file("vorad.html").string() + "#1";
    EXPECT_EQ(lines, (std::vector<std::string>{expected, expected}));
}

TEST_F(HelpCommandTest, AMissingHelpDocumentIsTheHelpSystemsMessageNamingIt) {
    TempDir empty;
    SetCurrentDirectoryForTesting(empty.path().string());
    // The search also covers folders outside the test's control, so an installed copy would be
    // found there and no message would appear.
    for (const QString& folder : HelpFolders()) {
        if (QFileInfo::exists(folder + "/vorad.html"))
            GTEST_SKIP() << "installed in " << folder.toStdString();
    }
    TRNF window(nullptr);
    window.N1Click();
    EXPECT_EQ(lines, std::vector<std::string>{
                         "message: Не удаётся найти файл справки vorad.html (vorad.hlp)."});
}

TEST(HelpDocument, TheShippedDocumentHasTheAnchorOfContextOne) {
    QFile document(TETRAD_SOURCE_DIR "/app/vorad.html");
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(document.readAll());
    EXPECT_TRUE(text.contains("name=\"context1\"")) << "help context 1 needs its anchor";
    EXPECT_TRUE(text.contains("Генератор"));
}

}  // namespace
