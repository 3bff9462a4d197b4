#pragma once

#include <QString>
#include <string>

class QCommandLineParser;

// The batch mode's options on the program's command line: `--notebook` with the options of one
// notebook, or with `--jobs FILE.csv` for many.

namespace batch_option {
inline const QString Notebook = QStringLiteral("notebook");
inline const QString Jobs = QStringLiteral("jobs");
inline const QString JobsWorker = QStringLiteral("jobs-worker");  // not in the help
inline const QString Goods = QStringLiteral("goods");
inline const QString StartRow = QStringLiteral("start-row");
inline const QString PriceColumn = QStringLiteral("price-column");
inline const QString Driver = QStringLiteral("driver");
inline const QString NameField = QStringLiteral("name-field");
inline const QString PriceField = QStringLiteral("price-field");
inline const QString Table = QStringLiteral("table");
inline const QString From = QStringLiteral("from");
inline const QString To = QStringLiteral("to");
inline const QString Month = QStringLiteral("month");
inline const QString Year = QStringLiteral("year");
inline const QString Sum = QStringLiteral("sum");
inline const QString Share = QStringLiteral("share");
inline const QString Seed = QStringLiteral("seed");
inline const QString Out = QStringLiteral("out");
inline const QString Shard = QStringLiteral("shard");
inline const QString BaseDir = QStringLiteral("base-dir");
inline const QString SkipExisting = QStringLiteral("skip-existing");
inline const QString Progress = QStringLiteral("progress");
inline const QString Workers = QStringLiteral("workers");
}  // namespace batch_option

// The options of one notebook that take a value, in the order the help lists them.
const QStringList& NotebookValueOptions();

// The options of a run of `--jobs`, in the order the help lists them.
const QStringList& JobsRunOptions();

// A Qt date format as the help shows it to the user: "dd.MM.yyyy" is "ДД.ММ.ГГГГ", "M/d/yy" is
// "М/Д/ГГ"; quoted text stands as it is, without its quotes.
QString DateFormatPattern(const std::string& format);

// Adds the batch mode's options, with their Russian descriptions, to the program's parser.
void AddBatchOptions(QCommandLineParser& parser);

// True when the raw arguments ask for something that shows no window (the batch mode, the
// help, the version): read before the application object exists, so that it is made without a
// display.
bool ShowsNoWindow(int argc, char** argv);

// For a program that shows no window: Qt's own debug and warning messages (such as the
// offscreen platform's) stay off standard error, which carries the program's messages alone.
void KeepQtNoticesOffStandardError();
