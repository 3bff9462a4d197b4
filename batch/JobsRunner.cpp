/*
 * Shares a list of jobs among child processes and reports the outcomes as they arrive. QProcess
 * signals drive it inside a local event loop: a worker is started and given a job, its answer is
 * reported, and the same worker gets the next job. next_ is the first job not yet given and
 * finished_ counts the reported ones; the loop ends when that count reaches the number of jobs. A
 * job must therefore be reported exactly once, be it after an answer, a crash or a failed start.
 */
#include "batch/JobsRunner.h"

#include <QEventLoop>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <list>

#include "batch/BatchInteraction.h"
#include "batch/BatchNotebook.h"
#include "batch/JobsProtocol.h"

namespace {

struct Worker {
    QProcess process;
    int job = -1;  // the job it is making, or -1
    // Output not yet ended by a line break, since one read can stop in the middle of an answer.
    QByteArray pending;
};

class Runner {
public:
    Runner(const std::vector<Job>& jobs, QString program)
        : jobs_(jobs), program_(std::move(program)) {}

    int run(int workers) {
        const int total = int(jobs_.size());
        // No more workers than jobs: 3 jobs with 8 workers asked for start 3.
        for (int i = 0; i < std::min(workers, total); ++i)
            startWorker();
        // With no jobs nothing would ever quit the loop, so it is entered only while some are
        // unreported.
        if (finished_ < total) loop_.exec();
        for (Worker& worker : workers_)
            worker.process.waitForFinished(10000);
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
                             // QProcess sends no finished() after a failed start, so that error is
                             // handled here; a crash arrives through finished().
                             if (error == QProcess::FailedToStart) workerEnded(worker);
                         });
        worker.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        worker.process.start(program_,
                             {QStringLiteral("--notebook"), QStringLiteral("--jobs-worker")});
        giveNextJob(worker);
    }

    // Closing the write channel ends the worker's input, which makes it leave its read loop and
    // exit. Its job is set to -1 first, so that workerEnded() takes the exit as normal.
    void giveNextJob(Worker& worker) {
        if (next_ >= int(jobs_.size())) {
            worker.job = -1;
            worker.process.closeWriteChannel();
            return;
        }
        worker.job = next_++;
        worker.process.write(EncodeJobOptions(jobs_[size_t(worker.job)].options));
    }

    void readAnswers(Worker& worker) {
        worker.pending += worker.process.readAllStandardOutput();
        // One read may bring several lines or a part of one; what follows the last line break
        // stays in pending. The job is tested on every turn because giveNextJob() may have just
        // set it to -1.
        for (qsizetype end; worker.job >= 0 && (end = worker.pending.indexOf('\n')) >= 0;) {
            const QByteArray line = worker.pending.left(end);
            worker.pending.remove(0, end + 1);
            const std::optional<JobOutcome> outcome = DecodeJobOutcome(line);
            report(worker.job,
                   outcome ? *outcome
                           : JobOutcome{ExitFailed, {}, {QStringLiteral("неверный ответ")}});
            giveNextJob(worker);
        }
    }

    void workerEnded(Worker& worker) {
        if (worker.job < 0) return;
        const int job = worker.job;
        // Cleared before reporting, so a further signal from this worker can't report the job
        // twice.
        worker.job = -1;
        if (worker.process.error() == QProcess::FailedToStart) {
            // No worker can start: every job not yet given fails with it.
            const JobOutcome failure{
                ExitFailed, {}, {QStringLiteral("не удалось запустить %1").arg(program_)}};
            report(job, failure);
            // With next_ at 2 of 5 jobs, jobs 2, 3 and 4 are failed here. Jobs already held by
            // other workers are left to those workers' own signals.
            while (next_ < int(jobs_.size()))
                report(next_++, failure);
            return;
        }
        report(job, {ExitFailed, {}, {QStringLiteral("программа завершилась аварийно")}});
        // The replacement is a new list entry; the dead worker stays in place, as its signal is
        // still being handled.
        if (next_ < int(jobs_.size())) startWorker();
    }

    void report(int job, const JobOutcome& outcome) {
        if (!outcome.savedLine.isEmpty()) {
            const QByteArray line = outcome.savedLine.toUtf8() + '\n';
            std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
            std::fflush(stdout);
        }
        ++finished_;
        const bool done = outcome.status == ExitDone;
        const QString& out = jobs_[size_t(job)].out;
        // What a job that was done still had to say (a list cut at its capacity).
        if (done) {
            for (const QString& message : outcome.messages)
                PrintErrorLine(out + QStringLiteral(": ") + message);
        }
        anyFailed_ = anyFailed_ || !done;
        const QString head =
            QStringLiteral("[%1/%2] %3: ").arg(finished_).arg(jobs_.size()).arg(out);
        PrintErrorLine(head + (done ? QStringLiteral("готово")
                                    : QStringLiteral("ошибка: ") + outcome.messages.join(' ')));
        if (finished_ == int(jobs_.size())) loop_.quit();
    }

    const std::vector<Job>& jobs_;
    const QString program_;
    std::list<Worker> workers_;  // a list: a worker's address stays as more are added
    QEventLoop loop_;
    int next_ = 0;
    int finished_ = 0;
    bool anyFailed_ = false;
};

}  // namespace

int RunJobs(const std::vector<Job>& jobs, const QString& program, int workers) {
    return Runner(jobs, program).run(workers);
}
