#pragma once

#include <QString>

#include "platform/FormatSettings.h"

// The texts of the main window's status line.

// After an import: «Загружено товаров: N из «NAME».»
QString ImportedStatus(int count, const QString& fileName);
// A period total as the status line shows it: two decimals, the locale's decimal separator,
// no thousands separators.
QString TotalText(double total, const FormatSettings& settings);
// After a Generator run that left the notebook open in an unsaved workbook: the text before the
// workbook's name and after it.
QString OpenNotebookBefore();
QString OpenNotebookAfter(double total, const FormatSettings& settings);
// After a Generator run that saved the notebook: the text before its file name and after it.
QString SavedNotebookBefore();
QString SavedNotebookAfter(double total, const FormatSettings& settings);
// A dropped or named file that is no goods list.
QString UnsuitableFileStatus(const QString& fileName);
