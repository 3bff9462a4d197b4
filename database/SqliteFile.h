#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "database/Driver.h"

// The time the library may work on one database, for all statements on it, unless the caller
// gives another: a table that takes longer is refused as too costly.
inline constexpr std::chrono::milliseconds SqliteTimeLimit{10000};

// Whether a file starts with the SQLite header "SQLite format 3\0".
bool IsSqliteFile(const std::filesystem::path& file);
// The user tables of an SQLite database in the order they were made; empty when the file
// cannot be read as one.
std::vector<std::string> SqliteTables(const std::filesystem::path& file,
                                      std::chrono::milliseconds timeLimit = SqliteTimeLimit);
// The table `name` of an SQLite database, opened read-only. Integers and reals read as
// numbers, text as UTF-8 (Windows-1251 bytes converted), blobs as text; an empty value takes
// the kind of its column's declared type. EDatabaseError when there is no such table.
std::unique_ptr<TableReader> OpenSqliteTable(const std::filesystem::path& file,
                                             const std::string& name,
                                             std::chrono::milliseconds timeLimit = SqliteTimeLimit);
