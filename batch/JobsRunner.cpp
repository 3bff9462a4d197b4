#include "batch/JobsRunner.h"

#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "batch/BatchNotebook.h"
#include "batch/StandardErrorInteraction.h"

namespace {

// What a finished worker reports: nothing for a job done, else the message.
QString failureOf(QProcess& worker) {
    if (worker.error() == QProcess::FailedToStart)
        return QStringLiteral("не удалось запустить %1").arg(worker.program());
    if (worker.exitStatus() == QProcess::CrashExit)
        return QStringLiteral("программа завершилась аварийно");
    if (worker.exitCode() == ExitDone) return {};
    const QString message = QString::fromUtf8(worker.readAllStandardError()).trimmed();
    return message.isEmpty() ? QStringLiteral("код выхода %1").arg(worker.exitCode())
                             : QString(message).replace(QRegularExpression("\\s*\\n\\s*"), " ");
}

}  // namespace

int RunJobs(const std::vector<Job>& jobs, const QString& program, int workers) {
    const int total = int(jobs.size());
    int started = 0;
    int finished = 0;
    bool anyFailed = false;
    QEventLoop loop;
    std::vector<std::unique_ptr<QProcess>> running(jobs.size());

    std::function<void()> startNext = [&] {
        const int index = started++;
        auto& worker = running[size_t(index)];
        worker = std::make_unique<QProcess>();
        QProcess* process = worker.get();
        auto done = [&, index, process] {
            const QString failure = failureOf(*process);
            const QByteArray output = process->readAllStandardOutput();
            std::fwrite(output.constData(), 1, size_t(output.size()), stdout);
            std::fflush(stdout);
            ++finished;
            const QString head = QStringLiteral("[%1/%2] %3: ")
                                     .arg(finished)
                                     .arg(total)
                                     .arg(jobs[size_t(index)].out);
            PrintErrorLine(head + (failure.isEmpty() ? QStringLiteral("готово")
                                                     : QStringLiteral("ошибка: ") + failure));
            anyFailed = anyFailed || !failure.isEmpty();
            if (started < total) startNext();
            if (finished == total) loop.quit();
        };
        QObject::connect(process, &QProcess::finished, process, done);
        QObject::connect(process, &QProcess::errorOccurred, process,
                         [process, done](QProcess::ProcessError error) {
                             if (error == QProcess::FailedToStart) done();
                         });
        process->start(program,
                       QStringList{QStringLiteral("--notebook")} + jobs[size_t(index)].options);
    };
    for (int i = 0; i < std::min(workers, total); ++i)
        startNext();
    if (total > 0) loop.exec();
    return anyFailed ? ExitFailed : ExitDone;
}
