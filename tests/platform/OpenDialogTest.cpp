/*
 * Checks that OpenDialog hands its Filter, Options and FileName to the installed interaction and
 * takes the chosen path back into FileName. The fixture installs scripted answers, so a test
 * queues files, runs Execute and then compares the requests that were kept.
 */
#include "platform/OpenDialog.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/ScriptedInteraction.h"
#include "tests/support/SeamGuards.h"
#include "tests/support/TempDir.h"

namespace {

// Scripted answers that also keep every open-file request.
class RecordingInteraction : public ScriptedInteraction {
public:
    RecordingInteraction()
        : ScriptedInteraction([this](const std::string& line) { shown.push_back(line); }) {}

    // The request is kept before the base class answers, so a cancelled one is recorded too.
    std::optional<QString> OpenFile(const OpenFileRequest& request) override {
        requests.push_back(request);
        return ScriptedInteraction::OpenFile(request);
    }

    std::vector<OpenFileRequest> requests;
    std::vector<std::string> shown;
};

class OpenDialogTest : public ::testing::Test {
protected:
    // Declared before the guard that takes its address: members are destroyed in reverse order, so
    // the guard goes first.
    RecordingInteraction interaction;
    InteractionGuard installed{&interaction};
};

}  // namespace

TEST_F(OpenDialogTest, ChosenFileBecomesFileNameAndIsWhereTheNextDialogOpens) {
    TempDir dir;
    // Both files are really written, because scripted answers refuse a missing file under
    // ofFileMustExist.
    const std::string goods = dir.write("goods.txt", "").string();
    const std::string more = dir.write("more.txt", "").string();
    OpenDialog od;
    od.Filter = "Текстовые файлы|*.txt";
    od.Options = ofFileMustExist;
    od.FileName = "/*.txt";
    interaction.QueueFile(QString::fromStdString(goods));
    interaction.QueueFile(QString::fromStdString(more));
    EXPECT_TRUE(od.Execute());
    EXPECT_EQ(od.FileName.toStdString(), goods);
    EXPECT_TRUE(od.Execute());
    EXPECT_EQ(od.FileName.toStdString(), more);

    ASSERT_EQ(interaction.requests.size(), 2u);
    EXPECT_EQ(interaction.requests[0].filter.toStdString(), "Текстовые файлы|*.txt");
    EXPECT_EQ(interaction.requests[0].options, unsigned(ofFileMustExist));
    EXPECT_EQ(interaction.requests[0].initialFile.toStdString(), "/*.txt");
    EXPECT_EQ(interaction.requests[1].initialFile.toStdString(), goods);
    EXPECT_TRUE(interaction.shown.empty());
}

TEST_F(OpenDialogTest, CancelKeepsFileName) {
    OpenDialog od;
    od.FileName = "/data/goods.db";
    interaction.QueueFile(std::nullopt);
    EXPECT_FALSE(od.Execute());
    EXPECT_EQ(od.FileName.toStdString(), "/data/goods.db");
    EXPECT_EQ(interaction.requests.size(), 1u);
}
