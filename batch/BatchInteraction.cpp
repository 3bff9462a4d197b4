/*
 * Answers the program's requests to its user where nobody can reply: texts go to one callback, and
 * requests for a decision come back as cancelled or empty. Callers therefore have to take a
 * refusal as an ordinary result.
 */
#include "batch/BatchInteraction.h"

#include <cstdio>
#include <utility>

void PrintErrorLine(const QString& text) {
    // The newline is joined on first, so that text and line end go out in one write.
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.data(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

BatchInteraction::BatchInteraction(Show show) : show_(std::move(show)) {}

void BatchInteraction::ShowMessage(const QString& text) {
    show_(text);
}

void BatchInteraction::ShowError(const QString& text) {
    show_(text);
}

Answer BatchInteraction::Ask(const Question& question) {
    show_(question.text);
    return Answer::Cancel;
}

std::optional<int> BatchInteraction::Choose(const QString& title, const QStringList&) {
    show_(title);
    return std::nullopt;
}

// Unlike Ask and Choose, the file dialogs are refused without showing their title.
std::optional<QString> BatchInteraction::OpenFile(const OpenFileRequest&) {
    return std::nullopt;
}

std::optional<SaveChoice> BatchInteraction::SaveFile(const QString&, const QString&,
                                                     const QString&) {
    return std::nullopt;
}

bool BatchInteraction::OpenUrl(const QString&) {
    return false;
}

void BatchInteraction::ShowHelp(const QString&, int) {}
