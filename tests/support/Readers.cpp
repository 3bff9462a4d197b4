/*
 * Has independent spreadsheet programs read a file, so that tests can compare their view of it
 * with the expected one. xlrd must be there, and its absence fails the test; LibreOffice and
 * Gnumeric are optional, and an empty optional tells the caller that the program was not found.
 * Each conversion runs in an environment adjusted for the child alone, which leaves the test
 * process's own locale and variables as they are.
 */
#include "tests/support/Readers.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

QJsonObject ReadWithXlrd(const std::filesystem::path& file, bool valuesOnly) {
    QStringList arguments = {QStringLiteral(TETRAD_SOURCE_DIR "/tests/support/xlrd_dump.py"),
                             QString::fromStdString(file.string())};
    if (valuesOnly) arguments << QStringLiteral("--values");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), arguments);
    // The first argument is the script's path, so a missing xlrd module shows up here as a nonzero
    // exit code, with Python's message in the failure.
    if (!python.waitForFinished(300000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0) {
        ADD_FAILURE() << "xlrd refused " << file << ": "
                      << python.readAllStandardError().toStdString();
        return {};
    }
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(python.readAllStandardOutput(), &error);
    // Parsing errors and valid JSON whose top level is not an object both end here.
    if (!document.isObject()) {
        ADD_FAILURE() << "xlrd_dump.py printed no JSON: " << error.errorString().toStdString();
        return {};
    }
    return document.object();
}

std::optional<std::string> ConvertWithLibreOffice(const std::filesystem::path& file,
                                                  const TempDir& work, const std::string& format,
                                                  const std::string& inFilter) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // No value is kept for a missing program. Failures further down return an empty string
    // instead, after recording a test failure, so a caller can tell a skip from an error.
    if (soffice.isEmpty()) return std::nullopt;
    const auto home = work.file("home");
    const auto out = work.file("converted");
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(out);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(home.string()));
    // LibreOffice reads and writes delimited text in its own locale's syntax: the checks compare
    // with "." decimals, whatever the locale the tests run under.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // It measures column widths in its default font, which fontconfig picks among the fonts
    // installed: the checks expect the measures of DejaVu Sans, and of a font made to Arial's
    // measure for Arial, as desktops with LibreOffice have.
    const auto fonts = work.write("fonts.conf", R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="pattern">
    <test qual="first" name="family"><string>Arial</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>Liberation Sans</string><string>Nimbus Sans</string></edit>
  </match>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <alias binding="strong"><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
</fontconfig>
)");
    // This variable replaces the system's fontconfig file, which is why the file written above
    // includes /etc/fonts/fonts.conf itself: without it the installed fonts would not be found.
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), QString::fromStdString(fonts.string()));
    QProcess process;
    process.setProcessEnvironment(environment);
    // Only the plain "csv" gets a filter with fixed options; any other format goes to --convert-to
    // as it was given, filter name included.
    const QString filter = format == "csv"
                               ? QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76")
                               : QString::fromStdString(format);
    // A profile in the work folder keeps this run apart from a LibreOffice already open on the
    // user's profile, which would otherwise be handed the request.
    QStringList arguments = {QStringLiteral("-env:UserInstallation=file://") +
                                 QString::fromStdString(work.file("profile").string()),
                             QStringLiteral("--headless"),
                             QStringLiteral("--convert-to"),
                             filter,
                             QStringLiteral("--outdir"),
                             QString::fromStdString(out.string())};
    if (!inFilter.empty()) arguments << "--infilter=" + QString::fromStdString(inFilter);
    arguments << QString::fromStdString(file.string());
    // A first start on a new profile now and then ends in "Unspecified Application Error" when
    // the machine is loaded; a second start, on the profile the first made, converts.
    for (int attempt = 0; attempt < 2; ++attempt) {
        process.start(soffice, arguments);
        if (process.waitForFinished(300000) && process.exitCode() == 0) break;
    }
    // Judges the last attempt only, so a failed first start leaves no trace in the test result
    // when the second one succeeds.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << "soffice failed: " << process.readAllStandardError().toStdString();
        return std::string();
    }
    // The extension is the part before the colon: "xls:MS Excel 97" gives "xls". Without a colon
    // find gives npos and substr keeps the whole text.
    const std::string extension = format.substr(0, format.find(':'));
    // soffice names its output after the input: book.xlsx converted to csv is converted/book.csv.
    const auto converted = out / (file.stem().string() + "." + extension);
    // Checked apart from the exit code, since soffice can end with 0 and still write nothing; its
    // own messages then go into the failure.
    if (!std::filesystem::exists(converted)) {
        ADD_FAILURE() << "soffice wrote no " << converted << ": "
                      << process.readAllStandardOutput().toStdString()
                      << process.readAllStandardError().toStdString();
        return std::string();
    }
    return ReadFileBytes(converted);
}

std::optional<std::filesystem::path> ConvertWithGnumeric(const std::filesystem::path& file,
                                                         const std::filesystem::path& out,
                                                         const std::string& exporter) {
    const QString ssconvert = QStandardPaths::findExecutable(QStringLiteral("ssconvert"));
    if (ssconvert.isEmpty()) return std::nullopt;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL outranks LANG and the other LC_ variables, so the Russian settings hold whatever the
    // session uses. Only the child sees them.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("ru_RU.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(ssconvert,
                  {QStringLiteral("-T"), QString::fromStdString(exporter),
                   QString::fromStdString(file.string()), QString::fromStdString(out.string())});
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        ADD_FAILURE() << "ssconvert failed: " << process.readAllStandardError().toStdString();
    }
    return out;
}
