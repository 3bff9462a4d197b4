/*
 * Builds the Russian status texts from counts, totals and file names. The notebook texts come in
 * two halves, so that the name between them can be shortened or made a link.
 */
#include "app/StatusTexts.h"

QString ImportedStatus(int count, const QString& fileName) {
    return "Загружено товаров: " + QString::number(count) + " из «" + fileName + "».";
}

QString TotalText(double total, const FormatSettings& settings) {
    // QString::number writes a point whatever the locale, so one replacement is enough: 1234.5
    // becomes 1234.50, then 1234,50 where the separator is a comma.
    QString shown = QString::number(total, 'f', 2);
    shown.replace(u'.', QChar::fromLatin1(settings.DecimalSeparator));
    return shown;
}

QString OpenNotebookBefore() {
    return QStringLiteral("Тетрадь открыта в окне «");
}

QString OpenNotebookAfter(double total, const FormatSettings& settings) {
    // Starts with the closing quote for the one OpenNotebookBefore opens, so the two belong
    // together.
    return "», не сохранена · итого за период: " + TotalText(total, settings) + " руб.";
}

QString SavedNotebookBefore() {
    return QStringLiteral("Тетрадь сохранена: ");
}

QString SavedNotebookAfter(double total, const FormatSettings& settings) {
    return " · итого за период: " + TotalText(total, settings) + " руб.";
}

QString UnsuitableFileStatus(const QString& fileName) {
    return "Файл «" + fileName +
           "» не подходит: нужен список товаров (.txt, .xls, .xlsx, .ods, .csv, .db, .dbf, .mdb, "
           ".sqlite).";
}
