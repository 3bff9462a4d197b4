/*
 * Saves a script as make.py in the test's folder and runs it there, so relative paths in the
 * script land in that folder; a run over two minutes counts as failed.
 */
#include "tests/support/Python.h"

#include <gtest/gtest.h>

#include <QProcess>

bool RunPython(const TempDir& dir, const std::string& script) {
    const auto file = dir.write("make.py", script);
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(dir.path().string()));
    process.start(QStringLiteral("/usr/bin/python3"), {QString::fromStdString(file.string())});
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << "python3 failed: " << process.readAllStandardError().toStdString();
        return false;
    }
    return true;
}
