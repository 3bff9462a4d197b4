#pragma once

#include <QString>
#include <functional>

#include "platform/Interaction.h"

// The interaction of the batch mode, which has no window: every message and error report is
// handed as its text to `show`, by default one line each on standard error; nothing is ever
// asked, so a question, a list or a file dialog counts as cancelled.
class BatchInteraction : public Interaction {
public:
    using Show = std::function<void(const QString&)>;
    explicit BatchInteraction(Show show);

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
    Show show_;
};

// Writes one line of text to standard error.
void PrintErrorLine(const QString& text);
