#pragma once

#include <memory>

class TRNF;

// Program start after the application object exists: makes our spreadsheet component
// available as "Excel.Application" (what installing the spreadsheet application did), with its
// window for visible applications (the batch mode runs without it), sets the
// application's help file, creates the main window (its constructor, then FormCreate), stores it
// in RNF and shows it. Its activate handler runs on its first activation, at the latest at the
// first turn of the event loop.
std::unique_ptr<TRNF> StartProgram();

// The program with windows, tetrad-gui, which `tetrad` becomes for them (WindowlessEntry.h),
// and which does all that one does too: the application object, the command line, the
// interaction through Qt's dialogs and printing on the system's printers, the main window (with
// the goods file the command line names offered to it), the message loop until the last window
// closes. Errors that escape are shown as the standard error report.
int RunProgram(int argc, char** argv);
