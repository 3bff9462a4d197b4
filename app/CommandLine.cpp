#include "app/CommandLine.h"

#include <QCommandLineParser>

void DefineCommandLine(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Автозаполнение тетради учёта продаж ПБОЮЛ: список товаров, период, "
                       "сумма и доля торговых дней дают тетрадь продаж в файле .xls."));
    parser.addHelpOption();
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("список товаров (.txt, .xls, .xlsx, .ods, .csv, .db, .dbf, .mdb, "
                       ".sqlite): его путь встаёт в поле импорта своего вида"),
        QStringLiteral("[FILE]"));
}

std::optional<QString> GoodsFileArgument(const QCommandLineParser& parser) {
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty()) return std::nullopt;
    return files.front();
}
