#pragma once

#include <QString>
#include <optional>

class QCommandLineParser;

// The batch mode behind `tetrad --notebook`: one notebook from the options, or one per row of
// `--jobs FILE.csv`. It never opens a window (program entry makes the application without a
// display for it); messages go to standard error. Returns the process's exit status: 0 done,
// 1 a refusal, a conversion error or a failed import or save (any failed job), 2 a bad command
// line or jobs file.
// `paintingProgram` runs the jobs when a jobs file has a notebook saved as PDF: a program with
// the GUI part, which paints.
int RunBatchMode(const QCommandLineParser& parser, const QString& paintingProgram);

// For a command line without --notebook: the message when it names notebook options anyway.
std::optional<QString> BatchOptionsWithoutNotebook(const QCommandLineParser& parser);
