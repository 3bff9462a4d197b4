/*
 * Runs outside programs and turns their standard output into values a test can compare. Everything
 * goes through RunTool, which records a test failure but does not stop the test, so callers go on
 * with whatever was printed and must cope with empty or partial text.
 */
#include "tests/support/OutsideTools.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QProcess>
#include <cmath>
#include <regex>

std::string RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A program that cannot start, one that runs longer than five minutes, a crash and a nonzero
    // exit code are all treated alike.
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(' ').toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
    }
    return process.readAllStandardOutput().toStdString();
}

QJsonObject ReadWithPython(const char* script, const std::filesystem::path& file) {
    const std::string out = RunTool(QStringLiteral("/usr/bin/python3"),
                                    {QStringLiteral(TETRAD_SOURCE_DIR "/tests/support/") + script,
                                     QString::fromStdString(file.string())});
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(out), &error);
    if (!document.isObject()) ADD_FAILURE() << script << " printed no JSON: " << out;
    return document.object();
}

int PdfPageCount(const std::filesystem::path& pdf) {
    const std::string info =
        RunTool(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf.string())});
    std::smatch match;
    // -1 cannot be a real page count, so a comparison in the test fails when pdfinfo printed no
    // such line.
    if (!std::regex_search(info, match, std::regex("Pages:\\s+(\\d+)"))) return -1;
    return std::stoi(match[1]);
}

std::string PdfPageSize(const std::filesystem::path& pdf) {
    const std::string info =
        RunTool(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf.string())});
    std::smatch match;
    if (!std::regex_search(info, match, std::regex("Page size:\\s+([0-9.]+) x ([0-9.]+)")))
        return {};
    // QString reads the numbers without regard to the process's locale.
    const auto points = [](const std::string& number) {
        // Rounding makes sizes comparable: an A4 page given as 595.276 x 841.89 becomes "595 x
        // 842".
        return std::to_string(std::lround(QString::fromStdString(number).toDouble()));
    };
    return points(match[1]) + " x " + points(match[2]);
}

std::string PdfText(const std::filesystem::path& pdf, int page) {
    QStringList arguments = {QStringLiteral("-layout")};
    // -f and -l are the first and last page; the same number for both picks a single page. The "-"
    // added below sends the text to standard output.
    if (page > 0) {
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    }
    arguments << QString::fromStdString(pdf.string()) << QStringLiteral("-");
    return RunTool(QStringLiteral("pdftotext"), arguments);
}
