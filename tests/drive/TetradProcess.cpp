/*
 * Runs a command to its end as a child process and collects its exit code and both output streams.
 * RunTetrad goes through RunCommand, putting the program's path before the arguments, and Path
 * turns file paths into the strings that Qt's process calls take.
 */
#include "tests/drive/TetradProcess.h"

#include <QProcess>
#include <QProcessEnvironment>

ProgramRun RunCommand(const std::filesystem::path& dir, const QStringList& command,
                      const QByteArray& input, const QString& platform,
                      const QStringList& settings) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    environment.insert("LC_ALL", "C.UTF-8");
    if (!platform.isEmpty()) environment.insert("QT_QPA_PLATFORM", platform);
    // These come last so that they can replace the values above, as LC_ALL=de_DE.UTF-8 does. Only
    // the first equals sign divides: A=b=c sets A to b=c.
    for (const QString& setting : settings)
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(Path(dir));
    process.start(command.front(), command.mid(1));
    process.write(input);
    // Gives the program an end of input, without which one that reads to the end would wait.
    process.closeWriteChannel();
    if (!process.waitForFinished(300000)) process.kill();
    // A crash gives -1, so it cannot pass for an exit code of 0.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

ProgramRun RunTetrad(const TempDir& dir, const QStringList& arguments, const QString& platform,
                     const QStringList& settings) {
    return RunCommand(dir.path(), QStringList{TETRAD_PROGRAM} + arguments, {}, platform, settings);
}

QString Path(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}
