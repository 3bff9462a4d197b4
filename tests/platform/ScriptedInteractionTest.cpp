/*
 * Pins down how ScriptedInteraction stands in for a user. What it shows goes to a callback as
 * lines of the form "kind: text", while questions and file dialogs take answers queued beforehand.
 * A call that finds no usable answer adds an "unanswered" line and returns as if cancelled. The
 * fixture gathers the lines in order, so a test can compare the whole report.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ScriptedInteraction.h"
#include "tests/support/TempDir.h"

namespace {

class ScriptedInteractionTest : public ::testing::Test {
protected:
    std::vector<std::string> lines;
    // The callback writes to the vector above, which is declared first so that it exists before
    // the interaction and outlives it.
    ScriptedInteraction interaction{[this](const std::string& line) { lines.push_back(line); }};
};

TEST_F(ScriptedInteractionTest, ReportsWhatIsShownOneLineEach) {
    interaction.ShowMessage("Невозможно открыть директорию /x");
    // The text holds a real line break and one backslash. The report spells the break as \n and
    // doubles the backslash, so a message stays on one line and the two cannot be confused.
    interaction.ShowError("two\nlines\\");
    interaction.ShowHelp("/usr/share/tetrad/vorad.html", 1);
    EXPECT_TRUE(interaction.OpenUrl("mailto:tetrad@example.com"));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "message: Невозможно открыть директорию /x",
                         "error: two\\nlines\\\\",
                         "help: /usr/share/tetrad/vorad.html#1",
                         "open: mailto:tetrad@example.com",
                     }));
}

TEST_F(ScriptedInteractionTest, AnURLThatCannotBeOpenedIsStillReported) {
    // Changes the result of OpenUrl; the reported line keeps the form it has for a link that
    // opens.
    interaction.SetUrlsOpen(false);
    EXPECT_FALSE(interaction.OpenUrl("mailto:a@example.com"));
    EXPECT_EQ(lines, std::vector<std::string>{"open: mailto:a@example.com"});
}

TEST_F(ScriptedInteractionTest, QuestionsTakeTheQueuedAnswersInOrder) {
    interaction.QueueAnswer("no");
    interaction.QueueAnswer("yes");
    interaction.QueueAnswer("cancel");
    EXPECT_EQ(interaction.Ask("Сохранить?"), Answer::No);
    EXPECT_EQ(interaction.Ask("Ещё?"), Answer::Yes);
    EXPECT_EQ(interaction.Ask("И ещё?"), Answer::Cancel);
    EXPECT_EQ(lines, (std::vector<std::string>{"question: Сохранить?", "question: Ещё?",
                                               "question: И ещё?"}));
}

TEST_F(ScriptedInteractionTest, AQuestionWithoutAFittingAnswerIsCancelled) {
    // The word is none of yes, no and cancel, and nothing is queued after it, so both questions
    // must end as cancelled and unanswered.
    interaction.QueueAnswer("maybe");
    EXPECT_EQ(interaction.Ask("A?"), Answer::Cancel);
    EXPECT_EQ(interaction.Ask("B?"), Answer::Cancel);
    EXPECT_EQ(lines, (std::vector<std::string>{"question: A?", "unanswered: question A?",
                                               "question: B?", "unanswered: question B?"}));
}

TEST_F(ScriptedInteractionTest, AListQuestionChoosesTheItemNamed) {
    // An empty name is an item like the others, and a name may hold the '|' that separates items
    // in the report. Names are matched whole: "Goods|2" gives index 2 and "" gives 1.
    const QStringList items = {"Лист1", "", "Goods|2"};
    interaction.QueueAnswer("Goods|2");
    interaction.QueueAnswer("");
    // A queued "cancel" is an answer, so it leaves no "unanswered" line. The name after it matches
    // no item and the fifth call finds the queue empty; both return nothing as well, but are
    // reported.
    interaction.QueueAnswer("cancel");
    interaction.QueueAnswer("Лист9");
    EXPECT_EQ(interaction.Choose("Таблица", items), 2);
    EXPECT_EQ(interaction.Choose("Таблица", items), 1);
    EXPECT_EQ(interaction.Choose("Таблица", items), std::nullopt);
    EXPECT_EQ(interaction.Choose("Таблица", items), std::nullopt);
    EXPECT_EQ(interaction.Choose("Таблица", items), std::nullopt);
    const std::string offered = "choose: Лист1||Goods|2";
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "question: Таблица",
                         offered,
                         "question: Таблица",
                         offered,
                         "question: Таблица",
                         offered,
                         "question: Таблица",
                         offered,
                         "unanswered: choose Таблица",
                         "question: Таблица",
                         offered,
                         "unanswered: choose Таблица",
                     }));
}

TEST_F(ScriptedInteractionTest, FileDialogsTakeTheQueuedFilesInOrder) {
    TempDir dir;
    const QString goods = QString::fromStdString(dir.write("goods.txt", "A|1\n").string());
    // Opening and saving draw on the same queue, and std::nullopt in it is a deliberate cancel.
    // The 2 queued with the last file comes back as the second part of the SaveChoice.
    interaction.QueueFile(goods);
    interaction.QueueFile(std::nullopt);
    interaction.QueueFile("/tmp/book.ods", 2);
    const OpenFileRequest request{"Text files (*.txt)|*.TXT", ofFileMustExist, "/*.txt"};
    EXPECT_EQ(interaction.OpenFile(request), goods);
    EXPECT_EQ(interaction.OpenFile(request), std::nullopt);
    EXPECT_EQ(interaction.SaveFile("Excel (*.xls)|*.xls", "book.xls", "Сохранить как"),
              (SaveChoice{"/tmp/book.ods", 2}));
    // Answered and cancelled file dialogs leave no line; the two calls below find the queue empty
    // and are reported.
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(interaction.OpenFile(request), std::nullopt);
    EXPECT_EQ(interaction.SaveFile("Excel (*.xls)|*.xls", "book.xls", "Сохранить как"),
              std::nullopt);
    EXPECT_EQ(lines, (std::vector<std::string>{"unanswered: file Text files (*.txt)|*.TXT",
                                               "unanswered: save Excel (*.xls)|*.xls"}));
}

// An open dialog that accepts only existing files takes the answer of a file that does not
// exist, says so and is cancelled; one that accepts any file takes it as it stands.
TEST_F(ScriptedInteractionTest, AnOpenDialogForExistingFilesRefusesAMissingOne) {
    TempDir dir;
    const QString missing = QString::fromStdString(dir.file("missing.db").string());
    interaction.QueueFile(missing);
    // Queued once for each call below: the path is the same, so only the options can make the
    // results differ.
    interaction.QueueFile(missing);
    EXPECT_EQ(interaction.OpenFile({"All files (*.*)|*.*", ofFileMustExist, {}}), std::nullopt);
    EXPECT_EQ(interaction.OpenFile({"All files (*.*)|*.*", 0, {}}), missing);
    EXPECT_EQ(lines, (std::vector<std::string>{"unanswered: open " + missing.toStdString() +
                                               " (no such file)"}));
}

}  // namespace
