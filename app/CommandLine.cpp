/*
 * Sets up a parser and later reads the goods file from it; the caller has to parse the arguments
 * between the two calls.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>

#include "batch/BatchOptions.h"

void DefineCommandLine(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Автозаполнение тетради учёта продаж ПБОЮЛ: список товаров, период, "
                       "сумма и доля торговых дней дают тетрадь продаж в файле .xls. С "
                       "--notebook тетрадь делается без окна."));
    // parse() only records the help and version options, so RunProgram tests for them itself.
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("список товаров (.txt, .xls, .xlsx, .ods, .csv, .db, .dbf, .mdb, "
                       ".sqlite): его путь встаёт в поле импорта своего вида"),
        QStringLiteral("[FILE]"));
    AddBatchOptions(parser);
}

// The first positional argument counts and further ones are passed over: `a.txt b.xls` gives
// a.txt.
std::optional<QString> GoodsFileArgument(const QCommandLineParser& parser) {
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty()) return std::nullopt;
    return files.front();
}
