#pragma once

#include <QString>

#include "batch/NotebookRequest.h"
#include "goods/Goods.h"
#include "platform/FormatSettings.h"

// Exit statuses of the batch mode.
inline constexpr int ExitDone = 0;
inline constexpr int ExitFailed = 1;  // a refusal, a conversion error, a failed import or save
inline constexpr int ExitBadCommandLine = 2;

// What a batch notebook run ends with: its exit status and, when saved, the line for standard
// output: the saved file's full path, a tab and the period total with two decimals and ".";
// for a .csv, one such line for the file of each sheet.
struct BatchResult {
    int status = ExitFailed;
    QString savedLine;
};

// Makes one notebook as the window would: the goods import of the request's source into
// `list`, the Generator's refusals, then the Generator through automation with the spreadsheet
// application hidden, its generator seeded from the request's seed or else the clock, saving to
// the request's file. Every message the window would show goes to the installed interaction.
BatchResult MakeBatchNotebook(const NotebookRequest& request, Goods& list,
                              const FormatSettings& settings);
