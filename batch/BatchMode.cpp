#include "batch/BatchMode.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

#include "batch/BatchInteraction.h"
#include "batch/BatchNotebook.h"
#include "batch/BatchOptions.h"
#include "batch/JobsFile.h"
#include "batch/JobsRunner.h"
#include "batch/JobsWorker.h"
#include "goods/Goods.h"
#include "platform/FormatSettings.h"
#include "spreadsheet/Component.h"

namespace bo = batch_option;

namespace {

int badCommandLine(const QString& message) {
    PrintErrorLine(QStringLiteral("tetrad: ") + message);
    return ExitBadCommandLine;
}

int runJobsFile(const QCommandLineParser& parser) {
    for (const QString& option : NotebookValueOptions()) {
        if (parser.isSet(option))
            return badCommandLine(
                QStringLiteral("--jobs не сочетается с --%1: параметры тетрадей берутся из "
                               "файла заданий.")
                    .arg(option));
    }
    if (!parser.positionalArguments().isEmpty())
        return badCommandLine(
            QStringLiteral("Лишний аргумент «%1».").arg(parser.positionalArguments().front()));
    const QString path = parser.value(bo::Jobs);
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        PrintErrorLine(QStringLiteral("Не удалось открыть файл «%1».").arg(path));
        return ExitFailed;
    }
    auto jobs = ReadJobs(file.readAll(), QFileInfo(path).absolutePath());
    if (const auto* error = std::get_if<JobsFileError>(&jobs))
        return badCommandLine(QStringLiteral("%1: %2").arg(path, error->message));
    if (const auto error = OutputOverInput(std::get<std::vector<Job>>(jobs), path))
        return badCommandLine(QStringLiteral("%1: %2").arg(path, error->message));
    return RunJobs(std::get<std::vector<Job>>(jobs), QCoreApplication::applicationFilePath(),
                   QThread::idealThreadCount());
}

}  // namespace

int RunBatchMode(const QCommandLineParser& parser) {
    RegisterSpreadsheetComponent();
    if (parser.isSet(bo::JobsWorker)) return RunJobsWorker();
    BatchInteraction interaction(PrintErrorLine);
    SetInteraction(&interaction);
    int status = ExitDone;
    if (parser.isSet(bo::Jobs)) {
        status = runJobsFile(parser);
    } else {
        const FormatSettings& settings = UserFormatSettings();
        auto request = ReadNotebookRequest(parser, settings, Date());
        if (const auto* error = std::get_if<CommandLineError>(&request)) {
            status = badCommandLine(error->message);
        } else {
            const BatchResult result =
                MakeBatchNotebook(std::get<NotebookRequest>(request), goods, settings);
            if (result.status == ExitDone) std::puts(result.savedLine.toUtf8().constData());
            status = result.status;
        }
    }
    SetInteraction(nullptr);
    return status;
}

std::optional<QString> BatchOptionsWithoutNotebook(const QCommandLineParser& parser) {
    for (const QString& option : NotebookValueOptions() + QStringList{bo::Jobs}) {
        if (parser.isSet(option))
            return QStringLiteral("tetrad: параметр --%1 действует только вместе с --notebook.")
                .arg(option);
    }
    return std::nullopt;
}
