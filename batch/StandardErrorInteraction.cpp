/*
 * Serves the program's dialogs where nobody can answer them. Messages, errors, questions and the
 * titles of choices are printed to standard error, and whatever needs a reply gets the refusing
 * one: Cancel, nullopt or false. Callers therefore take the path of a user who dismissed the
 * dialog.
 */
#include "batch/StandardErrorInteraction.h"

#include <cstdio>

void PrintErrorLine(const QString& text) {
    // Text and line break go out in one write, as UTF-8 whatever the locale.
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.data(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

void StandardErrorInteraction::ShowMessage(const QString& text) {
    PrintErrorLine(text);
}

void StandardErrorInteraction::ShowError(const QString& text) {
    PrintErrorLine(text);
}

Answer StandardErrorInteraction::Ask(const Question& question) {
    PrintErrorLine(question.text);
    return Answer::Cancel;
}

std::optional<int> StandardErrorInteraction::Choose(const QString& title, const QStringList&) {
    PrintErrorLine(title);
    return std::nullopt;
}

std::optional<QString> StandardErrorInteraction::OpenFile(const OpenFileRequest&) {
    return std::nullopt;
}

std::optional<SaveChoice> StandardErrorInteraction::SaveFile(const QString&, const QString&) {
    return std::nullopt;
}

bool StandardErrorInteraction::OpenUrl(const QString&) {
    return false;
}

void StandardErrorInteraction::ShowHelp(const QString&, int) {}
