/*
 * Wraps a child process as a byte source with one time budget. Starting, reading and finishing
 * draw on the same budget through timed(), which adds up only the time spent blocked here, so a
 * caller that is slow between reads uses none of it. Failures surface as BadOutput, and the
 * destructor ends a reader that is still running.
 */
#include "database/AccessProcess.h"

#include <QFile>
#include <QStringList>

#include <algorithm>

#include "platform/HelperProgram.h"

namespace {

constexpr const char* ReaderName = "tetrad-access-reader";

}  // namespace

std::string AccessProcess::ReaderPath() {
    return HelperProgramPath(ReaderName);
}

template <typename Wait>
bool AccessProcess::timed(Wait wait) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(timeLimit_ - waited_);
    const auto started = std::chrono::steady_clock::now();
    // The count is rounded down and may be spent, hence the floor of 0 and the 1 added: with 2500
    // ms of 10000 used the wait gets 7501, with nothing left 1. It never goes negative, which
    // QProcess takes as no limit.
    const bool done = wait(int(std::max<std::chrono::milliseconds::rep>(left.count(), 0)) + 1);
    waited_ += std::chrono::steady_clock::now() - started;
    return done;
}

AccessProcess::AccessProcess(const std::vector<std::string>& arguments,
                             std::chrono::milliseconds timeLimit)
    : timeLimit_(timeLimit) {
    const std::string reader = ReaderPath();
    if (reader.empty()) throw accesspipe::BadOutput();
    QStringList list;
    for (const std::string& argument : arguments)
        list.append(QString::fromLocal8Bit(argument.data(), qsizetype(argument.size())));
    process_.setStandardInputFile(QProcess::nullDevice());
    // The library writes warnings without end on some damaged files.
    process_.setStandardErrorFile(QProcess::nullDevice());
    process_.start(QFile::decodeName(reader.c_str()), list, QIODevice::ReadOnly);
    if (!timed([this](int ms) { return process_.waitForStarted(ms); }))
        throw accesspipe::BadOutput();
}

AccessProcess::~AccessProcess() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(-1);
    }
}

// What the reader wrote and this side has not yet read stays in the process object after the
// reader ends; the end of its output is the end of that.
std::size_t AccessProcess::read(char* buffer, std::size_t count) {
    for (;;) {
        // Buffered bytes come before the checks of state and time, so output that has already
        // arrived is still delivered after the reader ends or the limit passes.
        if (process_.bytesAvailable() > 0) {
            const qint64 got = process_.read(buffer, qint64(count));
            if (got <= 0) throw accesspipe::BadOutput();
            return std::size_t(got);
        }
        if (process_.state() == QProcess::NotRunning) return 0;
        if (waited_ >= timeLimit_) throw accesspipe::BadOutput();
        // The result is not needed: the next turn finds bytes, an ended process or a spent budget.
        timed([this](int ms) { return process_.waitForReadyRead(ms); });
    }
}

void AccessProcess::finish() {
    // The state is tested first because waitForFinished also returns false for a process that has
    // already ended.
    if (process_.state() != QProcess::NotRunning &&
        !timed([this](int ms) { return process_.waitForFinished(ms); })) {
        throw accesspipe::BadOutput();
    }
    if (process_.exitStatus() != QProcess::NormalExit || process_.exitCode() != 0)
        throw accesspipe::BadOutput();
}
