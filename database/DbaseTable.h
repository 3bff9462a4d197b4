#pragma once

#include <filesystem>
#include <memory>

#include "database/Driver.h"

// A dBASE table file, read through shapelib. Texts come out as UTF-8 from the code page that
// the table declares in its .cpg file or its language driver byte (CP866 or Windows-1251);
// a table that declares neither is read by the program's rule (UTF-8 when valid, else
// Windows-1251). Character, numeric, float, date and logical fields are read; binary fields
// read as empty, and so do memo fields that hold no memo; deleted records are skipped.
// EDatabaseError for a file that is not a dBASE table or is damaged, and «Не удалось прочитать
// таблицу «TABLE»: поле «FIELD» записи N содержит недопустимое значение.» (N from 1) for a
// value that is not what its field says: a number or date that is none, a memo (the file of
// memos is not read).
std::unique_ptr<TableReader> OpenDbaseTable(const std::filesystem::path& file);
