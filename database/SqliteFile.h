#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "database/Driver.h"

// Whether a file starts with the SQLite header "SQLite format 3\0".
bool IsSqliteFile(const std::filesystem::path& file);
// The user tables of an SQLite database in the order they were made; empty when the file
// cannot be read as one.
std::vector<std::string> SqliteTables(const std::filesystem::path& file);
// The table `name` of an SQLite database, opened read-only. Integers and reals read as
// numbers, text as UTF-8 (Windows-1251 bytes converted), blobs as text; an empty value takes
// the kind of its column's declared type. EDatabaseError when there is no such table.
std::unique_ptr<TableReader> OpenSqliteTable(const std::filesystem::path& file,
                                             const std::string& name);
