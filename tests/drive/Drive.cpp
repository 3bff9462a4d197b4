/*
 * Runs tetrad-drive as a child process under the given limits and returns its exit code and both
 * streams; RunStarted adds the opening commands and returns only the printed lines.
 */
#include "tests/drive/Drive.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <QProcess>
#include <sstream>

std::vector<std::string> DriveResult::lines() const {
    std::vector<std::string> result;
    std::istringstream stream(out);
    for (std::string line; std::getline(stream, line);)
        result.push_back(line);
    return result;
}

DriveResult Drive(const std::string& script, const TempDir* file, const DriveLimits& limits) {
    QProcess process;
#ifdef TETRAD_SANITIZED
    const rlim_t memory = 0;
#else
    const rlim_t memory = limits.memoryBytes;
#endif
    // Runs in the child before the driver is executed, so the limits bind the driver and not the
    // test program.
    process.setChildProcessModifier([memory, fileBytes = rlim_t(limits.fileBytes)] {
        if (memory > 0) {
            const rlimit limit{memory, memory};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        if (fileBytes > 0) {
            const rlimit limit{fileBytes, fileBytes};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
    });
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("LC_ALL", "C.UTF-8");
    process.setProcessEnvironment(environment);
    QStringList arguments;
    if (file) arguments << QString::fromStdString(file->write("script", script).string());
    process.start(TETRAD_DRIVE, arguments);
    if (!file) process.write(script.data(), qint64(script.size()));
    // Marks the end of the script; a driver reading standard input would otherwise wait for more
    // until its time ran out.
    process.closeWriteChannel();
    if (!process.waitForFinished(limits.seconds * 1000)) {
        // The second wait collects the killed process, so that its exit status is known below and
        // becomes -1.
        process.kill();
        process.waitForFinished();
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

std::vector<std::string> RunStarted(const TempDir& dir, const std::string& commands) {
    const DriveResult run =
        Drive("cwd " + dir.path().string() + "\nlocale ru_RU\nstart\n" + commands);
    // Not fatal, so the lines printed up to a bad end are still returned.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.lines();
}
