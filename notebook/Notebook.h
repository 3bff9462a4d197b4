#pragma once

#include <string>
#include <vector>

#include "goods/Goods.h"
#include "platform/DateTime.h"
#include "platform/FormatSettings.h"
#include "platform/Random.h"

// What the Generator reads from the main window.
struct NotebookInputs {
    TDateTime BegDate = 0;
    TDateTime EndDate = 0;
    std::string SumText;
    std::string ShareText;
    bool AutoSave = true;
    std::string WorkDir;
    // The spreadsheet application is shown while it is filled unless Visible is false (the batch
    // mode), and the notebook is saved as FileName where that is set, else as NotebookFileName().
    bool Visible = true;
    std::string FileName;
    FormatSettings Settings;
};

// The notebook's file: WorkDir + "/copybook" + both dates as text + ".xls", where a date text
// holds "." in place of any character that cannot stand in a file name ("/", NUL).
std::string NotebookFileName(const NotebookInputs& inputs);

// What a notebook run made.
struct NotebookResult {
    double PeriodTotal = 0;
    // With AutoSave the files it was saved as: the one file, or for a FileName ending in ".csv"
    // (which holds one sheet) and several sheets, a file of each sheet beside it
    // (SheetFilePath); otherwise none.
    std::vector<std::string> SavedFiles;
    // The workbook's name in the application that keeps it open ("Книга1"); empty once saved.
    std::string BookName;
};

// Builds the notebook in a new spreadsheet application through automation, visible unless told
// otherwise: one worksheet per month of the period, laid out first, then the day blocks as they
// are drawn with day, month and period totals. With AutoSave the workbook is saved (as FileName
// or NotebookFileName(); each sheet on its own for a .csv of several) and the application ends;
// otherwise it stays open with the unsaved workbook. Raises whatever the automation calls, the
// conversions or the sales arithmetic raise, leaving what was written in the open application.
NotebookResult MakeNotebook(const NotebookInputs& inputs, const Goods& goods,
                            RandomGenerator& random);
