#pragma once

#include <QString>

// Where a file of one worksheet of a workbook goes when each sheet is saved on its own (a .csv
// holds one sheet): beside `path`, named as `path` without its extension `extension`, "-" and
// the sheet's name, each character that cannot stand in a file name replaced by ".", with that
// extension ("март.csv", "Январь" and "csv" give "март-Январь.csv").
QString SheetFilePath(const QString& path, const QString& sheetName, const QString& extension);
