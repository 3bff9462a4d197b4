#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "database/Driver.h"

// Whether a file is an Access database that mdbtools opens (its header names the Jet or the
// ACE engine).
bool IsAccessFile(const std::filesystem::path& file);
// The user tables of an Access database in catalog order; empty when it cannot be read.
std::vector<std::string> AccessTables(const std::filesystem::path& file);
// The table `name` of an Access database, read through mdbtools: numbers, money and dates as
// numbers and dates, yes/no fields as "True"/"False", text and memos as UTF-8, binary fields
// as empty. EDatabaseError when there is no such table.
std::unique_ptr<TableReader> OpenAccessTable(const std::filesystem::path& file,
                                             const std::string& name);
