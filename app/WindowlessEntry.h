#pragma once

#include <QString>
#include <optional>

class QCommandLineParser;

// The program that shows windows, `tetrad-gui`: beside `tetrad` in the build tree, in
// libexec/tetrad/ once installed.
inline constexpr const char* ProgramWithWindows = "tetrad-gui";

// What the command line asks that needs no window: the message for a command line the parser
// did not take (`parsed` false) or for batch options without --notebook, the help, the version,
// the batch mode. Returns the exit status, or nothing when the command line asks for the main
// window. `paintingProgram` runs the jobs of a jobs file whose notebooks are painted (a PDF).
std::optional<int> RunWithoutWindow(QCommandLineParser& commandLine, bool parsed,
                                    const QString& paintingProgram);

// True when the raw arguments, read before any application object exists, ask for what only
// the program with windows does: the main window, or a notebook saved as PDF.
bool NeedsWindows(int argc, char** argv);

// The program `tetrad`: what needs no window runs here on a Qt Core application, with no
// platform plug-in, fonts or widget libraries loaded; anything else becomes the program with
// windows, in this same process and with the same arguments.
int RunCoreProgram(int argc, char** argv);
