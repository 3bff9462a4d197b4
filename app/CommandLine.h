#pragma once

#include <QString>
#include <optional>

class QCommandLineParser;

// The command line, `tetrad [FILE]`, `tetrad --help`, `tetrad --version` and the batch mode's
// `tetrad --notebook …`: every option and argument the program takes is defined here. FILE is a
// goods list whose path fills the path edit of its kind.
void DefineCommandLine(QCommandLineParser& parser);

// The goods file the parsed command line names, if any.
std::optional<QString> GoodsFileArgument(const QCommandLineParser& parser);
