/*
 * Carries out the batch mode: one notebook, a file of jobs, or the worker side of a jobs run.
 * RunBatchMode picks the branch and, except for the worker, installs the interaction that prints
 * messages. runJobsFile takes the jobs from text to a checked list and hands this run's share to
 * RunJobs. Its checks return early with a message, so no job starts before the whole file has
 * passed them.
 */
#include "batch/BatchMode.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

#include "batch/BatchInteraction.h"
#include "batch/BatchNotebook.h"
#include "batch/BatchOptions.h"
#include "batch/JobsCommandLine.h"
#include "batch/JobsFile.h"
#include "batch/JobsRunner.h"
#include "batch/JobsWorker.h"
#include "goods/Goods.h"
#include "platform/FormatSettings.h"
#include "spreadsheet/objects/Component.h"
#include "spreadsheet/objects/SaveFormats.h"

namespace bo = batch_option;

namespace {

// For a command line without --jobs: the message when it names an option of a jobs run.
std::optional<QString> jobsOptionWithoutJobs(const QCommandLineParser& parser) {
    // Only the first option found is named, in the order of JobsRunOptions.
    for (const QString& option : JobsRunOptions()) {
        if (parser.isSet(option))
            return QStringLiteral("параметр --%1 действует только вместе с --jobs.").arg(option);
    }
    return std::nullopt;
}

int badCommandLine(const QString& message) {
    PrintErrorLine(QStringLiteral("tetrad: ") + message);
    return ExitBadCommandLine;
}

// The jobs file's text, from the file or from standard input for "-"; none when it cannot
// be read.
std::optional<QByteArray> jobsText(const QString& path) {
    QFile file;
    if (path == QStringLiteral("-")) {
        // QFile does not own a handle opened this way, so stdin stays open when the file object
        // goes.
        if (!file.open(stdin, QIODevice::ReadOnly)) return std::nullopt;
    } else {
        file.setFileName(path);
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    }
    return file.readAll();
}

// Whether one of the jobs saves its notebook as PDF, which only a program that paints can do.
bool AnyPaintedJob(const std::vector<Job>& jobs) {
    // An empty list gives false, so a shard without jobs keeps to the current executable.
    return std::any_of(jobs.begin(), jobs.end(), [](const Job& job) {
        return spreadsheet::FormatOfPath(job.outPath) == spreadsheet::FileFormat::Pdf;
    });
}

int runJobsFile(const QCommandLineParser& parser, const QString& paintingProgram) {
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
    // jobsRun and path below refer into this variant, so it has to stay alive and unchanged until
    // RunJobs returns.
    const auto run = ReadJobsRun(parser);
    if (const auto* error = std::get_if<CommandLineError>(&run))
        return badCommandLine(error->message);
    const JobsRun& jobsRun = std::get<JobsRun>(run);
    const QString& path = jobsRun.jobsFile;
    const std::optional<QByteArray> text = jobsText(path);
    // A file that cannot be read ends with ExitFailed, not as a bad command line. An empty file is
    // no failure here: its empty text goes on to ReadJobs.
    if (!text) {
        PrintErrorLine(QStringLiteral("Не удалось открыть файл «%1».").arg(path));
        return ExitFailed;
    }
    // A base folder given on the command line wins. Otherwise a jobs file lists/may, started from
    // /home/u, gives /home/u/lists, while "-" gives /home/u itself.
    const QString folder = jobsRun.baseDir.value_or(
        path == QStringLiteral("-") ? QDir::currentPath() : QFileInfo(path).absolutePath());
    auto jobs = ReadJobs(*text, folder);
    if (const auto* error = std::get_if<JobsFileError>(&jobs))
        return badCommandLine(QStringLiteral("%1: %2").arg(path, error->message));
    // This check and the next cover the whole list, before ShardJobs takes this run's part, so an
    // error in a job of another shard stops this run too.
    if (const auto error = OutputOverInput(std::get<std::vector<Job>>(jobs), path))
        return badCommandLine(QStringLiteral("%1: %2").arg(path, error->message));
    if (const auto error =
            SetOutFiles(std::get<std::vector<Job>>(jobs), UserFormatSettings(), Date()))
        return badCommandLine(QStringLiteral("%1: %2").arg(path, error->message));
    // The list is moved out here, so jobs must not be read afterwards.
    std::vector<Job> shard = ShardJobs(std::get<std::vector<Job>>(std::move(jobs)), jobsRun.shard);
    // The choice rests on the shard, not on the whole file: one PDF job in it is enough to pass
    // paintingProgram for the run, while PDF jobs in other shards do not count.
    const QString program =
        AnyPaintedJob(shard) ? paintingProgram : QCoreApplication::applicationFilePath();
    return RunJobs(shard, program, jobsRun);
}

}  // namespace

int RunBatchMode(const QCommandLineParser& parser, const QString& paintingProgram) {
    // Done ahead of the branches, so that a worker has the component registered as well.
    RegisterSpreadsheetComponent();
    if (parser.isSet(bo::JobsWorker)) return RunJobsWorker();
    BatchInteraction interaction(PrintErrorLine);
    // The interaction is a local object, so its address has to be withdrawn before this function
    // ends. That is why the branches below set status instead of returning.
    SetInteraction(&interaction);
    int status = ExitDone;
    if (parser.isSet(bo::Jobs)) {
        status = runJobsFile(parser, paintingProgram);
    } else {
        const FormatSettings& settings = UserFormatSettings();
        auto request = ReadNotebookRequest(parser, settings, Date());
        // The request is read first but judged second: with both faults present, the jobs option
        // without --jobs is the one reported.
        if (const std::optional<QString> misuse = jobsOptionWithoutJobs(parser)) {
            status = badCommandLine(*misuse);
        } else if (const auto* error = std::get_if<CommandLineError>(&request)) {
            status = badCommandLine(error->message);
        } else {
            const BatchResult result =
                MakeBatchNotebook(std::get<NotebookRequest>(request), goods, settings);
            // The saved line goes to standard output and messages go to standard error, so a
            // script can read the result apart from them. puts adds the line end.
            if (result.status == ExitDone) std::puts(result.savedLine.toUtf8().constData());
            status = result.status;
        }
    }
    SetInteraction(nullptr);
    return status;
}

std::optional<QString> BatchOptionsWithoutNotebook(const QCommandLineParser& parser) {
    // The first option set is the one named: notebook values come first, then --jobs, then the
    // options of a jobs run. The text carries its own "tetrad: " prefix because RunWithoutWindow
    // prints it as it stands, not through badCommandLine.
    for (const QString& option :
         NotebookValueOptions() + QStringList{bo::Jobs} + JobsRunOptions()) {
        if (parser.isSet(option))
            return QStringLiteral("tetrad: параметр --%1 действует только вместе с --notebook.")
                .arg(option);
    }
    return std::nullopt;
}
