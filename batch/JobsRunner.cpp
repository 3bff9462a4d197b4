/*
 * Hands the queued jobs to child processes and reports each job as it ends, driven by signals in
 * one event loop. A worker holds one job at a time: its answer line finishes that job and brings
 * it the next one, until the queue is empty and its input is closed. Each job must go through
 * report exactly once, because the count kept there ends the loop. The saved files are synced
 * after the loop, before the result is returned.
 */
#include "batch/JobsRunner.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <list>

#include "batch/BatchInteraction.h"
#include "batch/BatchNotebook.h"
#include "batch/JobsProtocol.h"
#include "platform/ErrorReport.h"
#include "spreadsheet/files/SaveFile.h"

namespace {

struct Worker {
    QProcess process;
    int job = -1;  // the job it is making, or -1
    QByteArray pending;
};

// The values index counts_, statuses and ends, so the order must stay the same in all four.
enum class JobEnd { Done, Failed, Skipped };

void writeOut(const QByteArray& line) {
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}

// A text as a JSON string, quotes included.
QByteArray jsonString(const QString& text) {
    // The text goes into an array and the two brackets are cut off again, which leaves the
    // escaping to Qt: ["a"] becomes "a".
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

class Runner {
public:
    Runner(const std::vector<Job>& jobs, QString program, const JobsRun& run)
        : jobs_(jobs), program_(std::move(program)), run_(run) {}

    int run() {
        const int total = int(jobs_.size());
        for (int job = 0; job < total; ++job) {
            const QStringList& files = jobs_[size_t(job)].outFiles;
            if (run_.skipExisting &&
                std::all_of(files.begin(), files.end(),
                            [](const QString& file) { return QFileInfo::exists(file); })) {
                report(job, JobEnd::Skipped, {});
            } else {
                queue_.push_back(job);
            }
        }
        // No more processes start than there are queued jobs: with 5 jobs, 2 of them skipped, and
        // 8 workers allowed, 3 start.
        for (int i = 0; i < std::min(run_.workers, int(queue_.size())); ++i)
            startWorker();
        // When every job was skipped, or there are none, nothing is left that could call quit
        // after exec begins, so entering the loop would wait forever.
        if (finished_ < total) loop_.exec();
        for (Worker& worker : workers_)
            worker.process.waitForFinished(10000);
        // This comes before the return value is chosen: a failed sync sets anyFailed_ and so
        // changes the exit status, though the counts stay as they are.
        syncWritten();
        if (run_.jsonProgress)
            writeOut(QStringLiteral("{\"done\":%1,\"failed\":%2,\"skipped\":%3}\n")
                         .arg(counts_[0])
                         .arg(counts_[1])
                         .arg(counts_[2])
                         .toUtf8());
        return anyFailed_ ? ExitFailed : ExitDone;
    }

private:
    void startWorker() {
        Worker& worker = workers_.emplace_back();
        QObject::connect(&worker.process, &QProcess::readyReadStandardOutput, &loop_,
                         [this, &worker] { readAnswers(worker); });
        QObject::connect(&worker.process, &QProcess::finished, &loop_,
                         [this, &worker] { workerEnded(worker); });
        QObject::connect(&worker.process, &QProcess::errorOccurred, &loop_,
                         [this, &worker](QProcess::ProcessError error) {
                             // A process that started and then died also emits finished, so the
                             // other errors are left to that signal; a failed start comes without
                             // it.
                             if (error == QProcess::FailedToStart) workerEnded(worker);
                         });
        worker.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        worker.process.start(program_,
                             {QStringLiteral("--notebook"), QStringLiteral("--jobs-worker")});
        giveNextJob(worker);
    }

    void giveNextJob(Worker& worker) {
        if (next_ >= queue_.size()) {
            // The closed channel is the end of the worker's input, on which it exits; with job at
            // −1, workerEnded does not take that exit for a crash.
            worker.job = -1;
            worker.process.closeWriteChannel();
            return;
        }
        worker.job = queue_[next_++];
        worker.process.write(EncodeJobOptions(jobs_[size_t(worker.job)].options));
    }

    void readAnswers(Worker& worker) {
        worker.pending += worker.process.readAllStandardOutput();
        // A read may bring part of a line or more than one, so the bytes gather in pending. A line
        // always answers worker.job, which giveNextJob changes inside the loop; at −1 further
        // output is left alone.
        for (qsizetype end; worker.job >= 0 && (end = worker.pending.indexOf('\n')) >= 0;) {
            const QByteArray line = worker.pending.left(end);
            worker.pending.remove(0, end + 1);
            const std::optional<JobOutcome> outcome = DecodeJobOutcome(line);
            finish(worker.job,
                   outcome ? *outcome
                           : JobOutcome{ExitFailed, {}, {QStringLiteral("неверный ответ")}, {}});
            giveNextJob(worker);
        }
    }

    void workerEnded(Worker& worker) {
        if (worker.job < 0) return;
        const int job = worker.job;
        // Cleared before finish, so that another signal from the same process finds no job to fail
        // a second time.
        worker.job = -1;
        if (worker.process.error() == QProcess::FailedToStart) {
            // No worker can start: every job not yet given fails with it.
            const JobOutcome failure{
                ExitFailed, {}, {QStringLiteral("не удалось запустить %1").arg(program_)}, {}};
            finish(job, failure);
            // Moving next_ to the end also keeps the other workers from being given these jobs,
            // which would then be reported twice.
            while (next_ < queue_.size())
                finish(queue_[next_++], failure);
            return;
        }
        finish(job, {ExitFailed, {}, {QStringLiteral("программа завершилась аварийно")}, {}});
        if (next_ < queue_.size()) startWorker();
    }

    void finish(int job, const JobOutcome& outcome) {
        // Taken whatever the status, so that files saved by a job that failed afterwards are
        // synced too.
        for (const QString& file : outcome.written)
            written_.push_back(QFile::encodeName(file).toStdString());
        const bool done = outcome.status == ExitDone;
        if (done) {
            // What a job that was done still had to say (a list cut at its capacity).
            for (const QString& message : outcome.messages)
                PrintErrorLine(jobs_[size_t(job)].out + QStringLiteral(": ") + message);
        }
        report(job, done ? JobEnd::Done : JobEnd::Failed, outcome);
    }

    void report(int job, JobEnd end, const JobOutcome& outcome) {
        ++finished_;
        ++counts_[int(end)];
        anyFailed_ = anyFailed_ || end == JobEnd::Failed;
        const Job& made = jobs_[size_t(job)];
        if (run_.jsonProgress) {
            static const char* const statuses[] = {"done", "failed", "skipped"};
            QByteArray line = "{\"row\":" + QByteArray::number(made.row) +
                              ",\"out\":" + jsonString(made.out) + ",\"status\":\"" +
                              statuses[int(end)] + '"';
            // The last tab-separated field goes in without quotes, so it must be a JSON value by
            // itself: a line ending in a tab and 120 gives "total":120.
            if (end == JobEnd::Done)
                line += ",\"total\":" + outcome.savedLine.section(u'\t', -1).toUtf8();
            if (end == JobEnd::Failed)
                line += ",\"message\":" + jsonString(outcome.messages.join(' '));
            writeOut(line + "}\n");
        } else {
            if (!outcome.savedLine.isEmpty()) writeOut(outcome.savedLine.toUtf8() + '\n');
            static const QString ends[] = {QStringLiteral("готово"), QStringLiteral("ошибка: "),
                                           QStringLiteral("уже есть")};
            // The out cell is the last argument filled in and the message is appended with +, so a
            // "%1" in either is printed as it stands.
            PrintErrorLine(
                QStringLiteral("[%1/%2] %3: ").arg(finished_).arg(jobs_.size()).arg(made.out) +
                ends[int(end)] + (end == JobEnd::Failed ? outcome.messages.join(' ') : QString()));
        }
        if (finished_ == int(jobs_.size())) loop_.quit();
    }

    // Syncs what the workers saved, once the last job has finished.
    void syncWritten() {
        try {
            files::SyncFiles(written_);
        } catch (...) {
            ReportCurrentException();
            anyFailed_ = true;
        }
    }

    const std::vector<Job>& jobs_;
    const QString program_;
    const JobsRun& run_;
    std::vector<int> queue_;     // the jobs for the workers, in order
    size_t next_ = 0;            // the next of them to give
    std::list<Worker> workers_;  // a list: a worker's address stays as more are added
    // Declared after workers_, so it is destroyed first. The connections have it as their context
    // and go with it, so no handler runs on a partly destroyed Runner when the processes are
    // destroyed.
    QEventLoop loop_;
    int finished_ = 0;
    int counts_[3] = {};  // done, failed, skipped
    bool anyFailed_ = false;
    std::vector<std::string> written_;
};

}  // namespace

int RunJobs(const std::vector<Job>& jobs, const QString& program, const JobsRun& run) {
    return Runner(jobs, program, run).run();
}
