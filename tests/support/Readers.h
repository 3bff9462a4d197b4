#pragma once

#include <QJsonObject>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "tests/support/TempDir.h"

// What xlrd (Debian's /usr/bin/python3 with python3-xlrd, formatting_info=True) reads from
// the file: the JSON that xlrd_dump.py prints (sheets, merged ranges, widths, heights, cells
// with their fonts, fills, alignment, borders and number formats). With `valuesOnly` each
// cell is [type, value]. Fails the test and gives an empty object when xlrd refuses the file.
QJsonObject ReadWithXlrd(const std::filesystem::path& file, bool valuesOnly = false);

// The file as LibreOffice converts it, by default the first sheet to CSV (UTF-8): `format`
// is the target of --convert-to, `inFilter` that of --infilter. soffice runs with a home and
// profile in `work`. Nothing when soffice is not installed; fails the test when the
// conversion fails.
std::optional<std::string> ConvertWithLibreOffice(const std::filesystem::path& file,
                                                  const TempDir& work,
                                                  const std::string& format = "csv",
                                                  const std::string& inFilter = {});

// The file as Gnumeric's ssconvert saves it to `out` under Russian settings, `exporter` naming
// the kind (as --list-exporters does); nothing when ssconvert is not installed. Fails the test
// when the conversion fails.
std::optional<std::filesystem::path> ConvertWithGnumeric(const std::filesystem::path& file,
                                                         const std::filesystem::path& out,
                                                         const std::string& exporter);
