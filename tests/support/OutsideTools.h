#pragma once

#include <QJsonObject>
#include <QStringList>
#include <filesystem>
#include <string>

// Programs no one here wrote, run on a file the tests made.

// The standard output of `program` run with `arguments`; fails the test (and gives what it
// printed) when it cannot run or exits with an error.
std::string RunTool(const QString& program, const QStringList& arguments);

// What a Python reader prints as JSON: tests/support/SCRIPT run by Debian's /usr/bin/python3 on
// the file.
QJsonObject ReadWithPython(const char* script, const std::filesystem::path& file);

// pdfinfo's "Pages:", and the text of page `page` (0: every page) as pdftotext -layout gives it.
int PdfPageCount(const std::filesystem::path& pdf);
std::string PdfText(const std::filesystem::path& pdf, int page = 0);
// pdfinfo's size of the first page in whole points, as "595 x 842".
std::string PdfPageSize(const std::filesystem::path& pdf);
