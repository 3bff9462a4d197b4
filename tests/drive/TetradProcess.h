#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs `command` (a program and its arguments) in `dir` with `input` on its standard input,
// under C.UTF-8, with no display at all unless a Qt platform is given, and with the environment
// variables `settings` ("NAME=VALUE") added.
ProgramRun RunCommand(const std::filesystem::path& dir, const QStringList& command,
                      const QByteArray& input = {}, const QString& platform = {},
                      const QStringList& settings = {});

// Runs the tetrad program in `dir` as RunCommand does, with nothing on its standard input.
ProgramRun RunTetrad(const TempDir& dir, const QStringList& arguments, const QString& platform = {},
                     const QStringList& settings = {});

QString Path(const std::filesystem::path& path);
