#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Interaction.h"

// An interaction without windows, for tests and tetrad-drive: dialogs take their answers from
// queues filled beforehand, and everything the program shows is reported as one line:
//   message: TEXT          a message box
//   error: TEXT            the standard error report
//   question: TEXT         a question (for a list question its title, then the line below)
//   choose: A|B|...        the items a list question offers
//   help: PATH#CONTEXT     a help document opened at a help context
//   open: URL              a URL opened through the desktop
//   unanswered: KIND TEXT  a dialog with no fitting answer queued, cancelled; KIND is "file"
//                          or "save" (TEXT the filter), "question" or "choose"; or KIND
//                          "open" with TEXT "PATH (no such file)": an open dialog that accepts
//                          only existing files given a path of none, cancelled
// Texts are UTF-8 with line ends, tabs and backslashes escaped (Escape.h).
class ScriptedInteraction : public Interaction {
public:
    using Reporter = std::function<void(const std::string& line)>;

    explicit ScriptedInteraction(Reporter reporter);

    // The answer for the next file dialog, open or save: a path, or std::nullopt to cancel; a
    // save dialog takes it with the file type `choice` (from 0), a print dialog as printing to
    // that file.
    void QueueFile(std::optional<QString> path, int choice = 0);
    bool hasQueuedFile() const { return !files_.empty(); }
    // Takes the next queued answer for a file dialog: nothing when it cancels, or when none is
    // queued, which is reported as the line KIND (such as "unanswered: save") and TEXT.
    std::optional<SaveChoice> nextFile(std::string_view kind, const QString& text);
    // The answer for the next question: "yes", "no" or "cancel"; for a list question the text of
    // the item to choose, or "cancel".
    void QueueAnswer(const QString& answer);
    // The file the last save dialog proposed.
    const QString& proposedFile() const { return proposedFile_; }
    // Whether the desktop can open URLs (true unless a test says otherwise).
    void SetUrlsOpen(bool open) { urlsOpen_ = open; }

    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;
    using Interaction::Ask;
    Answer Ask(const Question& question) override;
    std::optional<int> Choose(const QString& title, const QStringList& items) override;
    std::optional<QString> OpenFile(const OpenFileRequest& request) override;
    std::optional<SaveChoice> SaveFile(const QString& filter, const QString& initialFile,
                                       const QString& title) override;
    bool OpenUrl(const QString& url) override;
    void ShowHelp(const QString& path, int context) override;

private:
    void report(std::string_view kind, const QString& text);
    std::optional<QString> nextAnswer();

    Reporter reporter_;
    std::deque<SaveChoice> files_;  // a null path: cancel
    std::deque<QString> answers_;
    bool urlsOpen_ = true;
    QString proposedFile_;
};
