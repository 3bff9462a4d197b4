/*
 * Answers each line of standard input with one line on standard output, making the notebook that
 * the line's options describe. The interaction set up at the start collects messages into a list
 * shared by all jobs, which is cleared before each one and copied into the outcome at its end.
 * Syncs are deferred before the first job, and the files saved are named in each answer.
 */
#include "batch/JobsWorker.h"

#include <QCommandLineParser>
#include <QFile>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "batch/BatchInteraction.h"
#include "batch/BatchNotebook.h"
#include "batch/BatchOptions.h"
#include "batch/JobsProtocol.h"
#include "goods/Goods.h"
#include "platform/DateTime.h"
#include "platform/FormatSettings.h"
#include "spreadsheet/files/SaveFile.h"

namespace {

JobOutcome runJob(const QStringList& options, QStringList& messages) {
    QCommandLineParser parser;
    AddBatchOptions(parser);
    // parse takes the first entry for the program's name and skips it; without it the job's first
    // option would be lost.
    if (!parser.parse(QStringList{QStringLiteral("tetrad")} + options))
        return {ExitBadCommandLine, {}, {QStringLiteral("tetrad: ") + parser.errorText()}, {}};
    const FormatSettings& settings = UserFormatSettings();
    auto request = ReadNotebookRequest(parser, settings, Date());
    if (const auto* error = std::get_if<CommandLineError>(&request))
        return {ExitBadCommandLine, {}, {QStringLiteral("tetrad: ") + error->message}, {}};
    const auto list = std::make_unique<Goods>();
    const BatchResult result =
        MakeBatchNotebook(std::get<NotebookRequest>(request), *list, settings);
    return {result.status, result.savedLine, messages, {}};
}

}  // namespace

int RunJobsWorker() {
    QStringList messages;
    BatchInteraction interaction([&messages](const QString& text) { messages << text; });
    SetInteraction(&interaction);
    files::DeferSyncs(true);
    for (std::string line; std::getline(std::cin, line);) {
        messages.clear();
        JobOutcome outcome;
        if (const auto options = DecodeJobOptions(QByteArray::fromStdString(line))) {
            outcome = runJob(*options, messages);
        } else {
            // An unreadable line is answered as well: the runner waits for one answer to each line
            // it sends.
            outcome = {
                ExitBadCommandLine, {}, {QStringLiteral("tetrad: неверная строка задания")}, {}};
        }
        for (const std::string& file : files::TakeUnsyncedFiles())
            outcome.written << QFile::decodeName(file.c_str());
        const QByteArray answer = EncodeJobOutcome(outcome);
        std::fwrite(answer.constData(), 1, size_t(answer.size()), stdout);
        // The runner sends the next job only after this answer, so an answer left in the buffer
        // would keep both processes waiting.
        std::fflush(stdout);
    }
    // The interaction is a local of this function, so the pointer to it must be withdrawn before
    // the return.
    SetInteraction(nullptr);
    return ExitDone;
}
