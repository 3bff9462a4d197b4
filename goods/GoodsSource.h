#pragma once

#include <optional>
#include <string>

// The three kinds of goods list the main window imports, each through its own path edit.
enum class GoodsSource { Text, Spreadsheet, Database };

// The kind of goods list a file holds, told by its extension without regard to case: .txt a
// text file; .xls, .xlsx, .ods, .csv a spreadsheet; .db, .dbf, .mdb, .accdb, .sqlite, .sqlite3
// a database table. Nothing for any other name.
std::optional<GoodsSource> GoodsSourceOf(const std::string& path);
