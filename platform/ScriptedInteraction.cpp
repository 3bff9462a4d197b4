/*
 * Plays the user's part from two first-in, first-out queues, one for file dialogs and one for
 * questions. Each dialog method reports what it shows, takes the front entry of its queue and
 * turns it into the dialog's result. An entry is used up even when it does not fit, so later
 * dialogs stay in step with the script. A queued cancel passes silently, while an absent or unfit
 * answer cancels with an "unanswered" line.
 */
#include "platform/ScriptedInteraction.h"

#include <QFileInfo>

#include "platform/Escape.h"

// The reporter has to hold a callable: lines go to it unchecked, and calling an empty
// std::function throws.
ScriptedInteraction::ScriptedInteraction(Reporter reporter) : reporter_(std::move(reporter)) {}

void ScriptedInteraction::QueueFile(std::optional<QString> path, int choice) {
    // A null path marks a cancel in the queue, so a null QString passed as a path cancels too; an
    // empty one that is not null does not.
    files_.push_back({path.value_or(QString()), choice});
}

void ScriptedInteraction::QueueAnswer(const QString& answer) {
    answers_.push_back(answer);
}

void ScriptedInteraction::ShowMessage(const QString& text) {
    report("message:", text);
}

void ScriptedInteraction::ShowError(const QString& text) {
    report("error:", text);
}

Answer ScriptedInteraction::Ask(const Question& question) {
    const QString& text = question.text;
    report("question:", text);
    // An empty queue gives std::nullopt, which equals none of the three words and so ends in the
    // "unanswered" report.
    const std::optional<QString> answer = nextAnswer();
    if (answer == u"yes") return Answer::Yes;
    if (answer == u"no") return Answer::No;
    if (answer != u"cancel") report("unanswered: question", text);
    return Answer::Cancel;
}

std::optional<int> ScriptedInteraction::Choose(const QString& title, const QStringList& items) {
    report("question:", title);
    std::string line = "choose: ";
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0) line += '|';
        line += EscapeLine(items[i].toStdString());
    }
    reporter_(line);
    const std::optional<QString> answer = nextAnswer();
    if (answer) {
        // Item texts are tried before the word "cancel", so an item of that very text can be
        // chosen. Of equal items the first is taken.
        const qsizetype index = items.indexOf(*answer);
        if (index >= 0) return int(index);
        if (*answer == u"cancel") return std::nullopt;
    }
    report("unanswered: choose", title);
    return std::nullopt;
}

std::optional<QString> ScriptedInteraction::OpenFile(const OpenFileRequest& request) {
    const std::optional<SaveChoice> chosen = nextFile("unanswered: file", request.filter);
    if (!chosen) return std::nullopt;
    // A dialog that accepts only existing files does not close on the name of none.
    if ((request.options & ofFileMustExist) && !QFileInfo::exists(chosen->path)) {
        report("unanswered: open", chosen->path + QStringLiteral(" (no such file)"));
        return std::nullopt;
    }
    return chosen->path;
}

std::optional<SaveChoice> ScriptedInteraction::SaveFile(const QString& filter,
                                                        const QString& initialFile,
                                                        const QString&) {
    // Kept before the queue is looked at, so the proposal can be read even after a cancelled
    // dialog.
    proposedFile_ = initialFile;
    return nextFile("unanswered: save", filter);
}

bool ScriptedInteraction::OpenUrl(const QString& url) {
    report("open:", url);
    return urlsOpen_;
}

void ScriptedInteraction::ShowHelp(const QString& path, int context) {
    report("help:", path + u'#' + QString::number(context));
}

void ScriptedInteraction::report(std::string_view kind, const QString& text) {
    std::string line(kind);
    line += ' ';
    line += EscapeLine(text.toStdString());
    reporter_(line);
}

std::optional<QString> ScriptedInteraction::nextAnswer() {
    if (answers_.empty()) return std::nullopt;
    QString answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::optional<SaveChoice> ScriptedInteraction::nextFile(std::string_view kind,
                                                        const QString& text) {
    if (files_.empty()) {
        report(kind, text);
        return std::nullopt;
    }
    const SaveChoice chosen = files_.front();
    files_.pop_front();
    // Tests for null, not for empty, to match what QueueFile stores for a cancel.
    if (chosen.path.isNull()) return std::nullopt;
    return chosen;
}
