#pragma once

#include <filesystem>
#include <memory>

#include "database/Driver.h"

// A Paradox table file, read through pxlib. Texts come out as UTF-8 from the table's code page:
// CP866 and Windows-1251 tables through pxlib's own conversion, any other by the program's
// rule (UTF-8 when valid, else Windows-1251), the code page of Russian texts in tables that
// declare a Western one. Memo values are read where the record holds them whole, binary
// values not at all. EDatabaseError for a file that is not a Paradox table or is damaged.
std::unique_ptr<TableReader> OpenParadoxTable(const std::filesystem::path& file);
