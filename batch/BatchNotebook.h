#pragma once

#include "batch/NotebookRequest.h"
#include "goods/Goods.h"
#include "platform/FormatSettings.h"

// Exit statuses of the batch mode.
inline constexpr int ExitDone = 0;
inline constexpr int ExitFailed = 1;  // a refusal, a conversion error, a failed import or save
inline constexpr int ExitBadCommandLine = 2;

// Makes one notebook as the window would: the goods import of the request's source into
// `list`, the Generator's refusals, then the Generator through automation with the spreadsheet
// application hidden, saving to the request's file. Every message the window would show goes to
// the installed interaction; on success the saved file's path, a tab and the period total
// (two decimals, ".") go to standard output as one line. Returns the exit status.
int MakeBatchNotebook(const NotebookRequest& request, Goods& list, const FormatSettings& settings);
